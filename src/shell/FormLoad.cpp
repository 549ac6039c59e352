/*
 * Runs the main window's load step: it sets the caption, checks for acad.exe in the app folder,
 * and then reads the installed revision from its file. The result is left in ctx.state and in
 * which buttons are enabled; later handlers and the unattended run go by both. A RuntimeError is
 * caught and ends in the error report, which unloads the window.
 */
#include "shell/FormLoad.h"

#include "core/ErrorReport.h"
#include "core/Layout.h"
#include "core/LogStatus.h"
#include "core/Revision.h"
#include "files/ReadFirstLine.h"

namespace pelk {
namespace {

using modVarious::LogStatus;

const char kFolderCheckText[] =
    "Please position this application inside your AutoCAD folder where 'acad.exe' is located."
    "\n\n"
    "Should be something like 'C:\\Program Files\\Autodesk\\AutoCAD 2012 - English', "
    "depending on your AutoCAD and Windows version."
    "\n\n"
    "Then run this program again to continue.";

void ReportMissingAcad(LauncherContext& ctx) {
  ctx.sys.boxes.Show(kFolderCheckText, box::kInformation, "Pelk Launcher Folder Check");
  // Check, Uninstall and Run are disabled so that no click can act on a folder without acad.exe.
  // Help and Info keep their states.
  ctx.window.SetButtonEnabled(Button::Uninstall, false);
  ctx.window.SetButtonEnabled(Button::Check, false);
  ctx.window.SetButtonEnabled(Button::Run, false);
  ctx.state.AcadFound = kFalse;
  LogStatus(ctx, "acad.exe not found in " + ctx.app);
}

void DetectInstalledRevision(LauncherContext& ctx) {
  const std::string revisionFile = layout::RevisionFile(ctx.app);
  if (ctx.sys.files.OrdinaryFileExists(revisionFile)) {
    ctx.state.InstalledRevision =
        ConvertRevision(modFile::ReadFirstLine(ctx.sys.files, revisionFile));
    LogStatus(ctx, "Pelk revision " + FormatRevision(ctx.state.InstalledRevision) +
                       " currently installed");
    ctx.window.SetButtonEnabled(Button::Uninstall, true);
  } else {
    // Revision 0 stands for nothing installed.
    ctx.state.InstalledRevision = 0;
    LogStatus(ctx, "Pelk is not installed in this work station.");
    ctx.window.SetButtonEnabled(Button::Uninstall, false);
  }
}

}  // namespace

void Form_Load(LauncherContext& ctx) {
  try {
    ctx.window.SetCaption("Pelk Launcher");
    if (!ctx.sys.files.OrdinaryFileExists(layout::AcadExe(ctx.app))) {
      ReportMissingAcad(ctx);
      return;
    }
    ctx.state.AcadFound = kTrue;
    DetectInstalledRevision(ctx);
  } catch (const RuntimeError& error) {
    ShowErrorReport(ctx, "Form_Load", error);
  }
}

}  // namespace pelk
