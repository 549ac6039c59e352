/*
 * Turns the launcher's arguments into a CommandLine request and supplies the --help text. Take
 * matches one argument at a time against the two consent flags and the kActions table.
 * ReadCommandLine stops at the first argument Take rejects. Only after every argument has been
 * read does it check the combination: an action must be named, and each consent flag must sit
 * beside its own action. A later check runs only while no error has been recorded, but an unknown
 * argument replaces any earlier error.
 */
#include "shell/CommandLine.h"

#include "core/Layout.h"

namespace pelk {
namespace {

struct ActionName {
  const char* name;
  LauncherAction action;
};

// Take scans this table in order, comparing names exactly, so matching is case-sensitive and
// "--Check" is unknown.
constexpr ActionName kActions[] = {{"--help", LauncherAction::Help},
                                   {"--check", LauncherAction::Check},
                                   {"--update", LauncherAction::Update},
                                   {"--uninstall", LauncherAction::Uninstall}};

// Takes one argument into request; returns false when it is not one of ours.
bool Take(const std::string& argument, CommandLine& request) {
  if (argument == "--accept-terms") {
    request.acceptTerms = true;
    return true;
  }
  if (argument == "--yes") {
    request.yes = true;
    return true;
  }
  for (const ActionName& known : kActions) {
    if (argument != known.name) continue;
    // Window is the default, so here it means "no action yet". Repeating the same action, as in
    // "--check --check", is accepted. A different action records the error, but reading goes on
    // and the action read last stays.
    if (request.action != LauncherAction::Window && request.action != known.action) {
      request.usageError = "Give one of --check, --update, --uninstall and --help, not several.";
    }
    request.action = known.action;
    return true;
  }
  // False makes ReadCommandLine stop with "Unknown argument".
  return false;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine request;
  for (const std::string& argument : arguments) {
    // Example: {"--update", "--bogus"} returns action Update with "Unknown argument: --bogus",
    // before any combination check.
    if (!Take(argument, request)) {
      request.usageError = "Unknown argument: " + argument;
      return request;
    }
  }
  // With no arguments the request stays Window with no error. Only the first mismatch below is
  // reported, so "--accept-terms --yes --uninstall" gets the --accept-terms message.
  if (!arguments.empty() && request.usageError.empty()) {
    if (request.action == LauncherAction::Window) {
      request.usageError = "Give one of --check, --update, --uninstall and --help.";
    } else if (request.acceptTerms && request.action != LauncherAction::Update) {
      request.usageError = "--accept-terms goes with --update only.";
    } else if (request.yes && request.action != LauncherAction::Uninstall) {
      request.usageError = "--yes goes with --uninstall only.";
    }
  }
  return request;
}

std::string UsageText(const std::string& repo) {
  // The exit codes listed here are the values of exit_code in UnattendedVerdict.h, and the terms
  // address comes from layout::TermsUrl(repo).
  return "Usage: pelk-launcher [--check | --update --accept-terms | --uninstall --yes | --help]\n"
         "Without arguments the launcher opens its window. With one of these it works\n"
         "unattended, without a window or a display, as the window's buttons do:\n"
         "  --check                  asks the server whether it offers another revision;\n"
         "                           changes nothing\n"
         "  --update --accept-terms  installs or updates the add-on; --accept-terms agrees\n"
         "                           to the terms at " + layout::TermsUrl(repo) + "\n"
         "  --uninstall --yes        removes the add-on; --yes answers its question\n"
         "  --help                   prints this text\n"
         "Each status line goes to standard output with its time, the reason for a refusal\n"
         "to standard error, and both to Pelk-launcher.log beside the launcher.\n"
         "Exit codes: 0 done or nothing to do; 10 (--check) an update is available;\n"
         "1 failed, the installation may have changed; 2 a usage error; 3 refused or\n"
         "failed, the installation unchanged; 4 another launcher or AutoCAD is running.\n";
}

}  // namespace pelk
