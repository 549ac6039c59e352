#include "install/CommandCheck.h"

#include "core/ConnectionStatus.h"
#include "core/ErrorReport.h"
#include "core/Layout.h"
#include "core/LogStatus.h"
#include "core/Revision.h"
#include "core/StepProgress.h"
#include "core/TermsAccepted.h"
#include "files/modZip.h"
#include "install/AutoCadCheck.h"
#include "install/PackageCheck.h"
#include "install/PackageDetails.h"
#include "install/PackageRefusal.h"
#include "install/PackageSwap.h"
#include "install/PackageSignatureCheck.h"
#include "install/StagedPackage.h"
#include "install/StartupScriptCheck.h"
#include "install/UpdateCancel.h"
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

// The two revisions, their colons one under the other.
std::string Revisions(const LauncherContext& ctx) {
  return "\nInstalled: " + FormatRevision(ctx.state.InstalledRevision) +
         "\nServer   : " + FormatRevision(ctx.state.ServerRevision);
}

// The questions that offer a package say how large it is and what is new.
bool UserWantsIt(LauncherContext& ctx) {
  const std::string server = FormatRevision(ctx.state.ServerRevision);
  int answer;
  if (ctx.state.InstalledRevision == 0) {
    answer = ctx.sys.boxes.Show("Pelk revision " + server + " available for download.\n\nDo you want to install now?" +
                                    PackageDetails(ctx),
                                box::kInformation + box::kYesNo, "Server Check");
  } else if (ctx.state.ServerRevision > ctx.state.InstalledRevision) {
    answer = ctx.sys.boxes.Show("Pelk update available." + Revisions(ctx) + "\n\nDo you want to update now?" +
                                    PackageDetails(ctx),
                                box::kInformation + box::kYesNo, "Server Check");
  } else {
    answer = ctx.sys.boxes.Show("Your Pelk is up to date." + Revisions(ctx), box::kInformation, "Server Check");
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

// The listener hears the package's body beside the progress bar; the user's
// Cancel stops the transfer.
bool Downloaded(LauncherContext& ctx, DownloadListener& listener) {
  StepProgress progress(ctx.window, ProgressUnit::Bytes);
  UpdateCancelListener cancel(ctx.state);
  DownloadListenerPair heard(progress, listener);
  DownloadListenerPair all(heard, cancel);
  return URLDownloadToFile::DownloadFile(ctx.sys.http, ctx.sys.boxes, layout::PackageUrl(ctx.addresses.repo),
                                         layout::LocalPackage(ctx.app), all) == kTrue;
}

// The download's own box has said what failed, unless the user cancelled.
// Nothing of the installation was touched, so the user may try again, or
// start AutoCAD as it is.
bool DownloadPackage(LauncherContext& ctx, DownloadListener& listener) {
  LogStatus(ctx, "Downloading files ...");
  if (Downloaded(ctx, listener)) return true;
  if (EndedByCancel(ctx)) return false;
  LogStatus(ctx, "Downloading failed.");
  ReopenUntouchedInstallation(ctx);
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
    UpdateCancelOffer cancel(ctx);
    PackageSignatureCheck signature(ctx);
    if (!DownloadPackage(ctx, signature)) return;
    LogStatus(ctx, "Files downloaded successfully");
    if (EndedByCancel(ctx) || !signature.Accepted()) return;
    if (EndedByCancel(ctx) || !PackageIsSound(ctx, signature)) return;
    StagedPackage staged(ctx.sys.files, ctx.app);
    if (!Staged(ctx, staged) || EndedByCancel(ctx)) return;
    cancel.Withdraw();
    if (!SwapInPackage(ctx, staged)) return;
    Complete(ctx);
  } catch (const RuntimeError& error) {
    ShowErrorReport(ctx, kHandlerName, error);
  }
}

}  // namespace pelk
