/*
 * Recognises the launcher's own files by exact, case-sensitive name, along with any libpelk_*.so
 * library.
 */
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/InstanceLock.h"
#include "platform/LauncherFiles.h"

namespace pelk {
namespace {

std::string ExecutableName() {
  char resolved[PATH_MAX];
  // Resolves the running executable through /proc/self/exe, following any links.
  if (::realpath("/proc/self/exe", resolved) == nullptr) return {};
  const std::string path(resolved);
  // "/opt/app/run" gives "run".
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

bool SameFileName(std::string_view a, std::string_view b) { return a == b; }

bool IsLauncherFile(std::string_view name) {
  // Resolved once and kept for the life of the process.
  static const std::string executable = ExecutableName();
  return SameFileName(name, executable) || SameFileName(name, kInstanceLockName) ||
         SameFileName(name, kWebDialogProgram) || SameFileName(name, kSupportLogName) ||
         SameFileName(name, kOlderSupportLogName) || (name.starts_with("libpelk_") && name.ends_with(".so"));
}

}  // namespace pelk
