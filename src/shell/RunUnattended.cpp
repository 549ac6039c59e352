/*
 * Carries out an unattended request. RunUnattended rejects misuse and prints --help itself;
 * UnattendedRun does the rest on the app folder. UnattendedRun wires a console window and console
 * boxes, behind a logging layer, into a LauncherContext, so the window's own load and click
 * handlers run unchanged. The shared UnattendedVerdict collects what they report, and
 * RunOnTheFolder turns it into the exit code.
 */
#include "shell/RunUnattended.h"

#include "core/Layout.h"
#include "core/LogStatus.h"
#include "core/LoggedMessageBoxes.h"
#include "files/ReadFirstLine.h"
#include "install/CommandCheck.h"
#include "install/CommandUninstall.h"
#include "install/InterruptedRunCleanup.h"
#include "platform/InstanceLock.h"
#include "shell/ConsoleBoxes.h"
#include "shell/ConsoleWindow.h"
#include "shell/FormLoad.h"
#include "shell/MachineServices.h"

namespace pelk {
namespace {

// What keeps the arguments from being a request; empty when they are one.
std::string Misuse(const CommandLine& request, const Addresses& addresses) {
  // Parse errors come first. The consent checks apply only to a request that parsed, so "--update"
  // alone gets the --accept-terms message.
  if (!request.usageError.empty()) return request.usageError;
  if (request.action == LauncherAction::Update && !request.acceptTerms) {
    return "--update needs --accept-terms: read the terms at " + layout::TermsUrl(addresses.repo) +
           " first.";
  }
  if (request.action == LauncherAction::Uninstall && !request.yes) {
    return "--uninstall needs --yes, which answers its question Yes.";
  }
  return {};
}

// The installed revision as its file holds it; tells whether a refused run
// left the installation as it found it.
std::string InstalledRevisionText(LauncherContext& ctx) {
  const std::string file = layout::RevisionFile(ctx.app);
  // Compared before and after the click: a changed first line, or a file that appeared or
  // vanished, counts as a change.
  if (!ctx.sys.files.OrdinaryFileExists(file)) return "not installed";
  return "revision " + modFile::ReadFirstLine(ctx.sys.files, file);
}

class UnattendedRun {
 public:
  // Members are initialised in declaration order. verdict_ is built before console_ and window_
  // take it, and boxes_ wraps console_ and log_ before services_ takes boxes_.
  UnattendedRun(const CommandLine& request, const std::string& app, const Addresses& addresses,
                std::ostream& out, std::ostream& err)
      : request_(request),
        err_(err),
        log_(FileSystem::Default(), Clock::Default(), app),
        console_(request.acceptTerms || request.yes, out, err, verdict_),
        boxes_(console_, log_),
        services_(MachineServices(boxes_, Pause::Default())),
        window_(request.acceptTerms, services_.http, out, err, log_, verdict_),
        ctx_{app, addresses, {}, window_, services_, &log_} {}

  int Run() {
    const int exitCode = RunOnTheFolder();
    // A log that failed on a box or a refusal, after the last status line.
    if (const std::optional<std::string> notice = log_.TakeFailureNotice()) err_ << *notice << std::endl;
    return exitCode;
  }

 private:
  int RunOnTheFolder() {
    const std::unique_ptr<InstanceLock> lock = InstanceLock::TryAcquire(ctx_.app);
    if (!lock) return Refuse("Another instance of this program is still running.", exit_code::kBusy);
    // Leftover cleanup runs only when the lock reports held(), and before Form_Load reads the
    // revision.
    if (lock->held()) CleanUpInterruptedRun(ctx_.sys.files, ctx_.app);
    Form_Load(ctx_);
    // An error report notes kFailed through Unload. A missing acad.exe shows only an information
    // box, which leaves kDone and is handled by the disabled button below.
    if (verdict_.code() != exit_code::kDone) return verdict_.code();
    const bool uninstall = request_.action == LauncherAction::Uninstall;
    if (!window_.IsEnabled(uninstall ? Button::Uninstall : Button::Check)) return NothingToClick();
    const std::string before = InstalledRevisionText(ctx_);
    uninstall ? Command_uninstall_Click(ctx_) : Command_Check_Click(ctx_);
    // kRefused promises an unchanged installation, so a refusal after the revision changed becomes
    // kFailed.
    if (verdict_.code() == exit_code::kRefused && InstalledRevisionText(ctx_) != before) return exit_code::kFailed;
    return verdict_.code();
  }

  int Refuse(const std::string& reason, int exitCode) {
    err_ << reason << std::endl;
    log_.Write(reason);
    return exitCode;
  }

  // The load handler left the button disabled, as it does without acad.exe
  // beside the launcher, or for Uninstall with nothing installed.
  int NothingToClick() {
    // Otherwise the disabled button is Uninstall with nothing installed, which counts as done.
    if (ctx_.state.AcadFound == kFalse) {
      return Refuse("Nothing was done: acad.exe is not in " + ctx_.app + ".", exit_code::kRefused);
    }
    modVarious::LogStatus(ctx_, "Nothing to uninstall.");
    return exit_code::kDone;
  }

  const CommandLine& request_;
  std::ostream& err_;
  SupportLog log_;
  UnattendedVerdict verdict_;
  ConsoleBoxes console_;
  LoggedMessageBoxes boxes_;
  Services services_;
  ConsoleWindow window_;
  LauncherContext ctx_;
};

}  // namespace

int RunUnattended(const CommandLine& request, const std::string& app, const Addresses& addresses,
                  std::ostream& out, std::ostream& err) {
  const std::string misuse = Misuse(request, addresses);
  if (!misuse.empty()) {
    err << misuse << "\npelk-launcher --help tells how to run it." << std::endl;
    return exit_code::kUsage;
  }
  if (request.action == LauncherAction::Help) {
    out << UsageText(addresses.repo) << std::flush;
    return exit_code::kDone;
  }
  return UnattendedRun(request, app, addresses, out, err).Run();
}

}  // namespace pelk
