#include "install/CommandCheck.h"

#include "dialogs/TermsAccepted.h"
#include "files/LoadLine.h"
#include "files/modZip.h"
#include "install/AutoCadCheck.h"
#include "install/Layout.h"
#include "install/ListedFileRemoval.h"
#include "install/PackageSignatureCheck.h"
#include "install/Revision.h"
#include "net/URLDownloadToFile.h"
#include "net/modInternet.h"
#include "shell/ErrorReport.h"
#include "shell/LogStatus.h"

namespace pelk {
namespace {

using modVarious::LogStatus;

const char kHandlerName[] = "Command_Check_Click";

bool EnsureOnline(LauncherContext& ctx) {
  if (ctx.state.InternetOk == kTrue) return true;
  LogStatus(ctx, "Checking internet connection ...");
  ctx.state.InternetOk = modInternet::CheckInternet(ctx, ctx.addresses.probe);
  if (ctx.state.InternetOk == kTrue) {
    ctx.window.SetButtonEnabled(Button::Info, true);
    LogStatus(ctx, "Internet line is active and unblocked.");
    return true;
  }
  ctx.window.SetButtonEnabled(Button::Info, false);
  ctx.sys.boxes.Show("Your Internet line is blocked!\nPlease try again later.", box::kExclamation,
                     "PC Offline");
  return false;
}

bool EnsureServerRevision(LauncherContext& ctx) {
  LogStatus(ctx, "Getting server revision number ...");
  if (ctx.state.ServerRevision == 0) {
    ctx.state.ServerRevision =
        modInternet::GetServerRevision(ctx, layout::ServerRevisionUrl(ctx.addresses.repo));
  }
  if (ctx.state.ServerRevision == 0) {
    ctx.sys.boxes.Show("Remore servers is currently off line!\nPlease try again later.",
                       box::kExclamation, "Server Offline");
    return false;
  }
  LogStatus(ctx, "Pelk revision " + FormatRevision(ctx.state.ServerRevision) + " currently available.");
  return true;
}

bool UserWantsIt(LauncherContext& ctx) {
  const std::string server = FormatRevision(ctx.state.ServerRevision);
  const std::string installed = FormatRevision(ctx.state.InstalledRevision);
  int answer;
  if (ctx.state.InstalledRevision == 0) {
    answer = ctx.sys.boxes.Show("Pelk revision " + server +
                                    " available for download.\n\nDo you want to install now?",
                                box::kInformation + box::kYesNo, "Server Check");
  } else if (ctx.state.ServerRevision > ctx.state.InstalledRevision) {
    answer = ctx.sys.boxes.Show("Pelk update available.\nInstalled: " + installed +
                                    "\nServer    : " + server + "\n\nDo you want to update now?",
                                box::kInformation + box::kYesNo, "Server Check");
  } else {
    answer = ctx.sys.boxes.Show(
        "Your Pelk is up to date.\nInstalled: " + installed + "\nServer    : " + server,
        box::kInformation, "Server Check");
  }
  return answer == box::kYes;
}

bool TermsAgreed(LauncherContext& ctx) {
  ctx.window.SetTermsCaption("Terms of use");
  ctx.window.NavigateTerms(layout::TermsUrl(ctx.addresses.repo));
  ctx.window.ShowTermsModal();
  if (TermsAccepted == kFalse) return false;
  TermsAccepted = kFalse;
  return true;
}

// From here on the installation changes; the window is not repainted by
// itself while the following steps block it.
void LockInstallationButtons(LauncherContext& ctx) {
  ctx.window.SetButtonEnabled(Button::Uninstall, false);
  ctx.window.RepaintButton(Button::Uninstall);
  ctx.window.SetButtonEnabled(Button::Check, false);
  ctx.window.RepaintButton(Button::Check);
}

bool DownloadPackage(LauncherContext& ctx) {
  LogStatus(ctx, "Downloading files ...");
  if (URLDownloadToFile::DownloadFile(ctx.sys.http, ctx.sys.boxes, layout::PackageUrl(ctx.addresses.repo),
                                      layout::LocalPackage(ctx.app)) == kTrue) {
    return true;
  }
  LogStatus(ctx, "Downloading failed.");
  ctx.sys.boxes.Show("Please restart the launcher with Administrator rights to enable file saving.",
                     box::kCritical, "Writing File Failure");
  return false;
}

void RemovePreviousInstallation(LauncherContext& ctx) {
  LogStatus(ctx, "Files downloaded successfully");
  const Flag complete = RemoveListedFiles(ctx, [] {});
  if (complete == kFalse) LogStatus(ctx, "Some files could not be deleted from the Pelk folder.");
}

void UnpackPackage(LauncherContext& ctx) {
  LogStatus(ctx, "Unpacking files ...");
  std::string archive = layout::LocalPackage(ctx.app);
  modZip::ExtractArchive(ctx.sys.zip, ctx.sys.pause, archive, layout::UnpackTarget(ctx.app));
  ctx.sys.files.DeleteFile(layout::LocalPackage(ctx.app));
  LogStatus(ctx, "Files unpacked successfully");
}

void AssociateLoader(LauncherContext& ctx) {
  LogStatus(ctx, "Associating .lsp files ...");
  ctx.sys.files.CopyFile(layout::AddonLoader(ctx.app), layout::SupportLoader(ctx.app));
  modVarious::RegisterLoadLine(ctx.sys.files, layout::SupportFolder(ctx.app), layout::kProduct);
  LogStatus(ctx, "File association completed successfully!");
}

void Complete(LauncherContext& ctx) {
  LogStatus(ctx, "Pelk revision " + FormatRevision(ctx.state.ServerRevision) + " installed successfully.");
  if (ctx.state.AcadFound == kTrue) ctx.window.SetButtonEnabled(Button::Run, true);
}

}  // namespace

void Command_Check_Click(LauncherContext& ctx) {
  try {
    ctx.window.SetButtonEnabled(Button::Run, false);
    if (!AutoCadClosed(ctx, "Checking if AutoCAD is now running ...",
                       "AutoCAD is not loaded, installation can proceed.")) {
      return;
    }
    if (!EnsureOnline(ctx) || !EnsureServerRevision(ctx) || !UserWantsIt(ctx) || !TermsAgreed(ctx)) return;
    LockInstallationButtons(ctx);
    if (!DownloadPackage(ctx)) {
      // No run-time failure is pending here: the report reads "Error #0".
      ShowErrorReport(ctx, kHandlerName, RuntimeError(0, ""));
      return;
    }
    if (!PackageSignatureAccepted(ctx)) return;
    RemovePreviousInstallation(ctx);
    UnpackPackage(ctx);
    AssociateLoader(ctx);
    Complete(ctx);
  } catch (const RuntimeError& error) {
    ShowErrorReport(ctx, kHandlerName, error);
  }
}

}  // namespace pelk
