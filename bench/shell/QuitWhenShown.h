#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>

namespace pelk::bench {

// Ends the application once one of its windows has been exposed on the
// screen and painted: the moment a user sees it. The same for every program
// measured, so the figures compare alike.
class QuitWhenShown : public QObject {
 public:
  QuitWhenShown() { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Expose && !quitting_) {
      auto* window = qobject_cast<QWindow*>(target);
      if (window != nullptr && window->isExposed()) {
        quitting_ = true;
        // After this expose has been painted.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
      }
    }
    return false;
  }

 private:
  bool quitting_ = false;
};

}  // namespace pelk::bench
