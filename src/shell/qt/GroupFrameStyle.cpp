/*
 * Draws the frame of a Fusion group box that has neither a title nor a check box by stretching a
 * frame picture stored as raw premultiplied ARGB pixels in a Qt resource. qDrawBorderPixmap keeps
 * the picture's corners unscaled. Every other primitive, widget or base style goes to QProxyStyle
 * unchanged. The picture is built on first use and shared by every later draw.
 */
#include "shell/qt/GroupFrameStyle.h"

#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QStyleOption>
#include <qdrawutil.h>

namespace pelk {
namespace {

// Fusion's frame picture, 98 by 38 pixels, and the corners it keeps whole.
constexpr int kFrameWidth = 98;
constexpr int kFrameHeight = 38;
constexpr int kFrameCorner = 6;
// Fusion's gap above the frame of a group box without a title.
constexpr int kUntitledTopMargin = 3;

// Built on the first frame drawn and kept for the program's life. The QImage wraps the resource's
// bytes without copying them, so the resource must supply 98 × 38 × 4 = 14896 bytes.
const QPixmap& FramePicture() {
  static const QPixmap picture = [] {
    const QResource pixels(QStringLiteral(":/shell/groupbox.argb32"));
    return QPixmap::fromImage(
        QImage(pixels.data(), kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied));
  }();
  return picture;
}

// The test is on the base style's name, so under any other application style even untitled boxes
// pass straight through.
bool IsUntitledFusionFrame(const QStyle& base, const QWidget* widget) {
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  return box != nullptr && box->title().isEmpty() && !box->isCheckable() &&
         base.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void GroupFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
  if (element != PE_FrameGroupBox || !IsUntitledFusionFrame(*baseStyle(), widget)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // Lowers the top edge by Fusion's gap above an untitled frame, so the picture lands where
  // Fusion's own frame would.
  const QRect frame = option->rect.adjusted(0, kUntitledTopMargin, 0, 0);
  qDrawBorderPixmap(painter, frame, QMargins(kFrameCorner, kFrameCorner, kFrameCorner, kFrameCorner),
                    FramePicture());
}

}  // namespace pelk
