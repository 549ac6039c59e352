#pragma once

#include <string>
#include <vector>

namespace pelk {

// What the launcher was asked to do. Without arguments it is the window;
// with any, it runs unattended and never opens a window.
enum class LauncherAction { Window, Help, Check, Update, Uninstall };

struct CommandLine {
  LauncherAction action = LauncherAction::Window;
  bool acceptTerms = false;  // --accept-terms: the administrator agrees to {Repo}/terms.html
  bool yes = false;          // --yes: the uninstall's confirmation is answered Yes
  std::string usageError;    // why the arguments make no request; empty when they do
};

// Reads the arguments after the program's name: one of --check, --update,
// --uninstall and --help, with --accept-terms beside --update and --yes
// beside --uninstall. Anything else is a usage error. Whether the consent an
// action needs was given is the caller's to decide.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The text --help prints; repo is {Repo}, where the terms are.
std::string UsageText(const std::string& repo);

}  // namespace pelk
