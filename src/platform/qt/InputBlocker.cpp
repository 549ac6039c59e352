#include "platform/qt/InputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace pelk {

InputBlocker::InputBlocker(QWidget* window) : window_(window), everyWindow_(window == nullptr) {
  qApp->installEventFilter(this);
}

InputBlocker::~InputBlocker() { qApp->removeEventFilter(this); }

bool InputBlocker::eventFilter(QObject* target, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
      return Blocks(target);
    case QEvent::Close:
      // An event filtered out still counts as accepted: refuse it too.
      if (!Blocks(target)) return false;
      event->ignore();
      return true;
    default:
      return false;
  }
}

bool InputBlocker::Blocks(QObject* target) const {
  if (everyWindow_) return target->isWidgetType() || target->isWindowType();
  if (window_.isNull()) return false;
  if (auto* widget = qobject_cast<QWidget*>(target)) return widget->window() == window_;
  return target == static_cast<QObject*>(window_->windowHandle());
}

}  // namespace pelk
