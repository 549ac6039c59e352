/*
 * Sets QTWEBENGINE_DISABLE_SANDBOX to 1 only for the superuser, and only when the variable is
 * unset.
 */
#include "dialogs/qt/webdialog/WebEngineSandbox.h"

#include <QByteArray>
#include <QtGlobal>

#include "platform/UserRights.h"

namespace pelk {

void AllowWebEngineForSuperuser() {
  if (RunsAsSuperuser() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
}

}  // namespace pelk
