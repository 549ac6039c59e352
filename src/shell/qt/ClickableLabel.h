#pragma once

#include <QLabel>

namespace pelk {

// A picture that acts on a click, like a button without a button's look.
class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace pelk
