/*
 * Guards installation changes by looking for the AutoCAD process, warning the user once with a
 * critical box when it runs, and looking again after the box is dismissed.
 */
#include "install/AutoCadCheck.h"

#include "core/Layout.h"
#include "core/LogStatus.h"
#include "sysquery/IsProcessRunning.h"

namespace pelk {
namespace {

bool AcadRunning(LauncherContext& ctx) {
  return modVarious::IsProcessRunning(ctx.sys.processes, layout::kAcadImageName) == kTrue;
}

}  // namespace

bool AutoCadClosed(LauncherContext& ctx, const std::string& checkingLine, const std::string& proceedLine) {
  modVarious::LogStatus(ctx, checkingLine);
  if (AcadRunning(ctx)) {
    modVarious::LogStatus(ctx, "AutoCAD is running! Close AutoCAD to continue!");
    ctx.sys.boxes.Show("AutoCAD is still running.\n\nPlease close AutoCAD before you continue.",
                       box::kCritical, kAutoCadRunningTitle);
    // The second query sees whether the user closed AutoCAD while the box was open; there is no
    // further retry.
    if (AcadRunning(ctx)) return false;
  }
  modVarious::LogStatus(ctx, proceedLine);
  return true;
}

}  // namespace pelk
