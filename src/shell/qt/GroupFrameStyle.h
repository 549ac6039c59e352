#pragma once

#include <QProxyStyle>

namespace pelk {

// The application's style, except that the Fusion style's group box frame is
// drawn from a picture held as pixels. Fusion decodes its frame picture on
// first use, and decoding makes Qt load every picture plugin it can find, which
// the window needs for nothing else. The frame looks the same either way;
// other styles are left as they are.
class GroupFrameStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace pelk
