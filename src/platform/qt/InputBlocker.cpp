/*
 * Swallows user input and close requests application-wide through an event filter that lives as
 * long as the blocker. With a window it blocks only that window; with a null window it blocks
 * every widget and window. The passes callback can exempt any event.
 */
#include "platform/qt/InputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace pelk {

InputBlocker::InputBlocker(QWidget* window, Pass passes)
    : window_(window), everyWindow_(window == nullptr), passes_(std::move(passes)) {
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
      return Blocks(target, event);
    case QEvent::Close:
      // An event filtered out still counts as accepted: refuse it too.
      if (!Blocks(target, event)) return false;
      event->ignore();
      return true;
    default:
      return false;
  }
}

bool InputBlocker::Blocks(QObject* target, QEvent* event) const {
  // passes is asked first, so it can let any event through.
  if (passes_ && passes_(target, event)) return false;
  if (everyWindow_) return target->isWidgetType() || target->isWindowType();
  // Once window_ is null, nothing is blocked.
  if (window_.isNull()) return false;
  // A widget is blocked when its top-level window is the blocked one, so every child control is
  // covered.
  if (auto* widget = qobject_cast<QWidget*>(target)) return widget->window() == window_;
  // A non-widget target matches only the blocked window's own QWindow handle.
  return target == static_cast<QObject*>(window_->windowHandle());
}

}  // namespace pelk
