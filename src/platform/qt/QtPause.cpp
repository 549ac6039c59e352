/*
 * Waits by running a local event loop until a single-shot timer quits it, with an InputBlocker for
 * all windows alive throughout.
 */
#include "platform/qt/QtPause.h"

#include <QEventLoop>
#include <QTimer>

#include "platform/qt/InputBlocker.h"

namespace pelk {

void QtPause::Sleep(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  InputBlocker blocker;
  loop.exec();
}

}  // namespace pelk
