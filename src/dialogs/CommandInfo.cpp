#include "dialogs/CommandInfo.h"

#include "core/ConnectionStatus.h"
#include "core/ErrorReport.h"
#include "core/Layout.h"
#include "core/LogStatus.h"
#include "dialogs/ShowWebPage.h"

namespace pelk {
namespace {

// True when the machine is online, probing only while no probe has succeeded
// in this run.
bool EnsureOnline(LauncherContext& ctx) {
  if (ctx.state.InternetOk != kFalse) return true;
  modVarious::LogStatus(ctx, "Checking internet connection ...");
  ctx.state.InternetOk = modInternet::CheckInternet(ctx, ctx.addresses.probe);
  if (ctx.state.InternetOk != kTrue) return false;
  modVarious::LogStatus(ctx, "Internet line is active and unblocked.");
  return true;
}

}  // namespace

void Command_Info_Click(LauncherContext& ctx) {
  if (!EnsureOnline(ctx)) {
    ctx.sys.boxes.Show("Your Internet line is blocked!\nPlease try again later.", box::kExclamation, "PC Offline");
    return;
  }
  try {
    modInternet::ShowWebPage(ctx.window, layout::DocumentationUrl(ctx.addresses.repo), "Online Documendation",
                             kTrue);
  } catch (const RuntimeError& error) {
    // The handler has no error trap; a viewer that cannot be built must not
    // end the launcher, nor let the failure cross the event loop.
    ShowErrorBox(ctx.sys.boxes, "Online Documendation", error);
  }
}

}  // namespace pelk
