/*
 * Guards against a second launcher on the same folder, cleans up after an interrupted run, then
 * loads and shows Form1 and runs Qt's event loop until the window unloads.
 */
#include "shell/qt/modMain.h"

#include <QApplication>

#include "install/InterruptedRunCleanup.h"
#include "platform/InstanceLock.h"
#include "shell/qt/Form1.h"

namespace pelk::modMain {

int Main(const std::string& app, const Addresses& addresses, Services& services, SupportLog* log) {
  const std::unique_ptr<InstanceLock> lock = InstanceLock::TryAcquire(app);
  if (!lock) {
    services.boxes.Show("Another instance of this program is still running.", box::kOkOnly,
                        "Pelk Launcher");
    return 0;
  }
  // Leftovers of an interrupted run are cleaned only when the acquired lock reports held().
  if (lock->held()) CleanUpInterruptedRun(services.files, app);
  Form1 form(app, addresses, services);
  // The log is set before Load, so status lines written while loading can already reach it.
  form.context().log = log;
  if (!form.Load()) return 0;
  // Hidden dialogs must not keep the program alive once the window is gone.
  QObject::connect(&form, &Form1::unloaded, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  form.show();
  return QApplication::exec();
}

}  // namespace pelk::modMain
