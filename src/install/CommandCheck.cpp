#include "install/CommandCheck.h"

#include "core/ConnectionStatus.h"
#include "core/ErrorReport.h"
#include "core/Layout.h"
#include "core/LogStatus.h"
#include "core/Revision.h"
#include "core/StepProgress.h"
#include "core/TermsAccepted.h"
#include "files/LoadLine.h"
#include "files/ReplaceTextFile.h"
#include "files/modZip.h"
#include "install/AutoCadCheck.h"
#include "install/InstallationSwap.h"
#include "install/ListedFileRemoval.h"
#include "install/PackageCheck.h"
#include "install/PackageSignatureCheck.h"
#include "install/StagedPackage.h"
#include "install/StartupScriptCheck.h"
#include "net/URLDownloadToFile.h"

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

// From here on the installation changes; the long steps that follow keep the
// window painted and drop the user's input while they run.
void LockInstallationButtons(LauncherContext& ctx) {
  ctx.window.SetButtonEnabled(Button::Uninstall, false);
  ctx.window.RepaintButton(Button::Uninstall);
  ctx.window.SetButtonEnabled(Button::Check, false);
  ctx.window.RepaintButton(Button::Check);
}

void EnableRunWhenAcadFound(LauncherContext& ctx) {
  if (ctx.state.AcadFound == kTrue) ctx.window.SetButtonEnabled(Button::Run, true);
}

void RemovePackageIfThere(LauncherContext& ctx) {
  const std::string package = layout::LocalPackage(ctx.app);
  if (ctx.sys.files.OrdinaryFileExists(package)) ctx.sys.files.RemoveFile(package);
}

// The installation is as it was, so AutoCAD can still be started with it.
void RejectPackage(LauncherContext& ctx, const std::string& problem) {
  RemovePackageIfThere(ctx);
  ctx.sys.boxes.Show(problem, box::kCritical, "Package Check");
  EnableRunWhenAcadFound(ctx);
}

// The listener hears the package's body beside the progress bar.
bool Downloaded(LauncherContext& ctx, DownloadListener& listener) {
  StepProgress progress(ctx.window, ProgressUnit::Bytes);
  DownloadListenerPair both(progress, listener);
  return URLDownloadToFile::DownloadFile(ctx.sys.http, ctx.sys.boxes, layout::PackageUrl(ctx.addresses.repo),
                                         layout::LocalPackage(ctx.app), both) == kTrue;
}

// The download's own box has said what failed. Nothing of the installation
// was touched, so the user may try again, or start AutoCAD as it is.
bool DownloadPackage(LauncherContext& ctx, DownloadListener& listener) {
  LogStatus(ctx, "Downloading files ...");
  if (Downloaded(ctx, listener)) return true;
  LogStatus(ctx, "Downloading failed.");
  ctx.window.SetButtonEnabled(Button::Check, true);
  ctx.window.SetButtonEnabled(Button::Uninstall, ctx.state.InstalledRevision != 0);
  if (ctx.state.AcadFound == kTrue) ctx.window.SetButtonEnabled(Button::Run, true);
  return false;
}

// The package is checked whole before anything of the installation is
// touched; a package that fails changes nothing and the launcher stays open.
// It must be the revision the user was asked about, never an older one that
// a server or a man in the middle hands out instead.
bool PackageIsSound(LauncherContext& ctx, const PackageSignatureCheck& signature) {
  const RevisionOffer offer{ctx.state.ServerRevision, ctx.state.InstalledRevision, signature.TrustedComment()};
  const PackageVerdict verdict = CheckPackage(ctx.sys.zip, layout::LocalPackage(ctx.app),
                                              ctx.sys.files.FreeBytes(layout::UnpackTarget(ctx.app)), offer);
  if (!verdict.sound()) RejectPackage(ctx, verdict.problem);
  return verdict.sound();
}

void ExtractIntoStaging(LauncherContext& ctx, StagedPackage& staged) {
  std::string archive = layout::LocalPackage(ctx.app);
  StepProgress progress(ctx.window, ProgressUnit::Entries);
  modZip::ExtractArchive(
      ctx.sys.zip, ctx.sys.pause, archive, staged.content(),
      [&progress](std::uint64_t written, std::uint64_t total) { progress.Show(written, total); });
}

// Unpacking into the staging folder reads the package once more and can still
// fail (a full disk, a name the file system refuses); the installation is
// untouched all the same. Returns what is wrong, or the empty text.
std::string StagingProblem(LauncherContext& ctx, StagedPackage& staged) {
  try {
    ExtractIntoStaging(ctx, staged);
    staged.HoldBackRevision();
    return {};
  } catch (const RuntimeError& error) {
    return "The downloaded package could not be unpacked: " + error.description();
  }
}

bool Staged(LauncherContext& ctx, StagedPackage& staged) {
  const std::string problem = StagingProblem(ctx, staged);
  if (!problem.empty()) RejectPackage(ctx, problem);
  return problem.empty();
}

std::string Megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); }

// What the swap can meet is looked at before it moves anything.
std::string SwapProblem(LauncherContext& ctx, InstallationSwap& swap) {
  const std::string foreign = swap.FirstForeignReplacement();
  if (!foreign.empty()) {
    return "The downloaded package would replace " + foreign.substr(1) +
           " in the AutoCAD folder, which the installed file list does not name.";
  }
  const std::uint64_t needed = swap.BytesNeeded();
  const std::uint64_t free = ctx.sys.files.FreeBytes(layout::UnpackTarget(ctx.app));
  if (free >= needed) return {};
  return "Putting Pelk in place needs " + Megabytes(needed) + " MB more on the disk of the AutoCAD folder; " +
         Megabytes(free) + " MB are free.";
}

bool SwapPossible(LauncherContext& ctx, InstallationSwap& swap) {
  const std::string problem = SwapProblem(ctx, swap);
  if (!problem.empty()) RejectPackage(ctx, problem);
  return problem.empty();
}

void MoveAsidePreviousInstallation(LauncherContext& ctx, InstallationSwap& swap) {
  if (!ctx.sys.files.OrdinaryFileExists(layout::FileList(ctx.app))) {
    LogStatus(ctx, "File list file (files) missing. Unable to delete files.");
    swap.MoveAsideInstalled();
    return;
  }
  LogStatus(ctx, "Deleting files ...");
  for (const std::string& folder : swap.MoveAsideInstalled()) LogKeptFolder(ctx, folder);
  LogStatus(ctx, "Pelk files deleted.");
}

void UnpackPackage(LauncherContext& ctx, StagedPackage& staged) {
  LogStatus(ctx, "Unpacking files ...");
  staged.MoveContentIntoPlace();
  ctx.sys.files.RemoveFile(layout::LocalPackage(ctx.app));
  LogStatus(ctx, "Files unpacked successfully");
}

void AssociateLoader(LauncherContext& ctx) {
  LogStatus(ctx, "Associating .lsp files ...");
  modFile::ReplaceWithCopy(ctx.sys.files, layout::AddonLoader(ctx.app), layout::SupportLoader(ctx.app));
  modVarious::RegisterLoadLine(ctx.sys.files, layout::SupportFolder(ctx.app), layout::kProduct);
  LogStatus(ctx, "File association completed successfully!");
}

// Returns false, with everything moved back, when the old installation's
// leftovers leave the package no room.
bool SwapSteps(LauncherContext& ctx, StagedPackage& staged, InstallationSwap& swap) {
  swap.Begin();
  MoveAsidePreviousInstallation(ctx, swap);
  const std::string obstacle = swap.ClearTheWay();
  if (!obstacle.empty()) {
    swap.RollBack();
    RejectPackage(ctx, "The downloaded package cannot be put in place: " + obstacle +
                           " is in the way in the AutoCAD folder.");
    return false;
  }
  swap.StartMovingIn();
  UnpackPackage(ctx, staged);
  AssociateLoader(ctx);
  swap.Commit();
  return true;
}

// The old installation is back as it was, so the launcher stays open and
// AutoCAD can still be started with it. A roll back that fails itself goes
// on to the handler's error report; the next start finishes it.
void ReportUndoneUpdate(LauncherContext& ctx, const RuntimeError& error) {
  LogStatus(ctx, "Pelk update undone.");
  try {
    RemovePackageIfThere(ctx);
  } catch (const RuntimeError&) {
    // The failure reported below may be this very file's; the next start
    // removes it.
  }
  ctx.sys.boxes.Show("Pelk revision " + FormatRevision(ctx.state.ServerRevision) + " could not be put in place:\n" +
                         error.description() + "\n\nThe installation is as it was before.",
                     box::kCritical, "Pelk Update");
  EnableRunWhenAcadFound(ctx);
}

bool SupportUsable(LauncherContext& ctx) {
  if (StartupScriptCanBeWritten(ctx)) return true;
  RemovePackageIfThere(ctx);
  EnableRunWhenAcadFound(ctx);
  return false;
}

bool SwappedIn(LauncherContext& ctx, StagedPackage& staged) {
  InstallationSwap swap(ctx.sys.files, staged.swapFolder());
  if (!SupportUsable(ctx) || !SwapPossible(ctx, swap)) return false;
  try {
    return SwapSteps(ctx, staged, swap);
  } catch (const RuntimeError& error) {
    swap.RollBack();
    ReportUndoneUpdate(ctx, error);
    return false;
  }
}


void Complete(LauncherContext& ctx) {
  LogStatus(ctx, "Pelk revision " + FormatRevision(ctx.state.ServerRevision) + " installed successfully.");
  EnableRunWhenAcadFound(ctx);
}

}  // namespace

void Command_Check_Click(LauncherContext& ctx) {
  try {
    ctx.window.SetButtonEnabled(Button::Run, false);
    if (!AutoCadClosed(ctx, "Checking if AutoCAD is now running ...",
                       "AutoCAD is not loaded, installation can proceed.") ||
        !StartupScriptIsOwnFile(ctx)) {
      // Nothing was changed, so AutoCAD stays the user's way out.
      EnableRunWhenAcadFound(ctx);
      return;
    }
    if (!EnsureOnline(ctx) || !EnsureServerRevision(ctx) || !UserWantsIt(ctx) || !TermsAgreed(ctx)) {
      EnableRunWhenAcadFound(ctx);
      return;
    }
    LockInstallationButtons(ctx);
    PackageSignatureCheck signature(ctx);
    if (!DownloadPackage(ctx, signature)) return;
    LogStatus(ctx, "Files downloaded successfully");
    if (!signature.Accepted()) return;
    if (!PackageIsSound(ctx, signature)) return;
    StagedPackage staged(ctx.sys.files, ctx.app);
    if (!Staged(ctx, staged) || !SwappedIn(ctx, staged)) return;
    Complete(ctx);
  } catch (const RuntimeError& error) {
    ShowErrorReport(ctx, kHandlerName, error);
  }
}

}  // namespace pelk
