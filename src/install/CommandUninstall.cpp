/*
 * Handles the Uninstall button: after confirmation and the AutoCAD and start-up script checks, it
 * locks the install buttons, removes the listed add-on files and, if possible, the add-on folder,
 * then unregisters the load line and drops a blank acad.lsp; any RuntimeError goes to the
 * handler's error report.
 */
#include "install/CommandUninstall.h"

#include "core/ErrorReport.h"
#include "core/Layout.h"
#include "core/LogStatus.h"
#include "files/DeleteFileIfBlank.h"
#include "files/LoadLine.h"
#include "install/AutoCadCheck.h"
#include "install/ListedFileRemoval.h"
#include "install/PackageRefusal.h"
#include "install/StartupScriptCheck.h"

namespace pelk {
namespace {

using modVarious::LogStatus;

bool Confirmed(LauncherContext& ctx) {
  const int answer = ctx.sys.boxes.Show("Are you sure you like to uninstall Pelk from your system?",
                                        box::kExclamation + box::kYesNo, "Pelk Launcher");
  // Anything but No or Cancel counts as consent.
  return answer != box::kNo && answer != box::kCancel;
}

void LockInstallationButtons(LauncherContext& ctx) {
  ctx.window.SetButtonEnabled(Button::Check, false);
  ctx.window.RepaintButton(Button::Check);
  ctx.window.SetButtonEnabled(Button::Uninstall, false);
  ctx.window.RepaintButton(Button::Uninstall);
}

// A folder that holds what Pelk did not install (a user's sub-folder, a
// hidden file) is the user's to keep; the uninstall still finishes.
void RemoveAddonFolderIfEmpty(LauncherContext& ctx) {
  // An ordinary file left in the folder's content keeps the folder without a log line; only an
  // otherwise non-empty folder is logged.
  if (ctx.sys.files.OrdinaryFileExists(layout::AddonFolderContent(ctx.app))) return;
  const std::string folder = layout::AddonFolder(ctx.app);
  if (ctx.sys.files.ListFolder(folder).empty()) {
    ctx.sys.files.RemoveFolder(folder);
  } else {
    LogStatus(ctx, "Pelk folder kept: it holds files that Pelk did not install.");
  }
}

void RemoveAddonFiles(LauncherContext& ctx) {
  // The folder removal runs as a callback from RemoveListedFiles; kFalse means some listed file
  // could not be deleted.
  const Flag complete = RemoveListedFiles(ctx, [&ctx] { RemoveAddonFolderIfEmpty(ctx); });
  if (complete == kFalse) {
    ctx.sys.boxes.Show("Some files could not be deleted from the Pelk folder.", box::kCritical,
                       "Uninstalling Pelk");
    LogStatus(ctx, "Some files could not be deleted from the Pelk folder.");
  }
}

void RemoveAssociation(LauncherContext& ctx) {
  LogStatus(ctx, "Removing association of .lsp files ... ");
  // The line is taken out first, so a script that held only it is left blank and deleted next.
  modVarious::UnregisterLoadLine(ctx.sys.files, layout::SupportFolder(ctx.app), layout::kProduct);
  modFile::DeleteFileIfBlank(ctx.sys.files, layout::StartupScript(ctx.app));
  LogStatus(ctx, "File association removed successfully!");
}

}  // namespace

void Command_uninstall_Click(LauncherContext& ctx) {
  try {
    // Run stays off on every early return; only a finished uninstall turns it back on.
    ctx.window.SetButtonEnabled(Button::Run, false);
    if (!Confirmed(ctx)) return;
    if (!AutoCadClosed(ctx, "Checking if AutoCAD is still running ...",
                       "AutoCAD is not loaded, uninstall can proceed.") ||
        !StartupScriptIsOwnFile(ctx)) {
      return;
    }
    LockInstallationButtons(ctx);
    RemoveAddonFiles(ctx);
    RemoveAssociation(ctx);
    LogStatus(ctx, "Pelk uninstalled successfully.");
    EnableRunWhenAcadFound(ctx);
  } catch (const RuntimeError& error) {
    ShowErrorReport(ctx, "Command_uninstall_Click", error);
  }
}

}  // namespace pelk
