#include "shell/SecondaryCommands.h"

#include "core/ErrorReport.h"
#include "core/Layout.h"
#include "core/LogStatus.h"
#include "sysquery/IsProcessRunning.h"

namespace pelk {

void Command_Help_Click(LauncherContext& ctx) {
  ctx.sys.boxes.Show(
      "Pelk Launcher v1.01\n\n"
      "This automatic installer works only under Windows XP(SP3), Vista, Win7, Win8 and later "
      "Operating Systems.\n\n"
      "A manual installation bundle can be downloaded from the website:\n\n" +
          ctx.addresses.website,
      box::kInformation, "Pelk Launcher");
}

void Image_Click(LauncherContext& ctx) {
  try {
    ctx.sys.programs.OpenWebAddress(ctx.addresses.website);
  } catch (const RuntimeError& error) {
    // No error trap here: a start that fails is shown, and the launcher stays.
    ShowErrorBox(ctx.sys.boxes, "Pelk Launcher", error);
  }
}

void Command_Run_Click(LauncherContext& ctx) {
  try {
    if (modVarious::IsProcessRunning(ctx.sys.processes, layout::kAcadImageName) == kTrue) {
      ctx.sys.boxes.Show("AutoCAD is already running.", box::kOkOnly, "Execute AutoCAD");
      return;
    }
    modVarious::LogStatus(ctx, "Executing AutoCAD ...");
    ctx.sys.programs.StartProgram(layout::AcadExe(ctx.app));
  } catch (const RuntimeError& error) {
    // As for the website: shown, and the launcher stays open.
    ShowErrorBox(ctx.sys.boxes, "Execute AutoCAD", error);
    return;
  }
  ctx.window.Hide();
  ctx.window.Unload();
}

}  // namespace pelk
