/*
 * Tells the launcher's own files apart from the rest of its folder by name, comparing names
 * without case as Windows does. A name counts when it matches the running program's file name, the
 * instance lock, the web dialog program with ".exe", either support log, or has the form
 * libpelk_*.dll.
 */
#include <windows.h>

#include <string>

#include "platform/InstanceLock.h"
#include "platform/LauncherFiles.h"
#include "platform/win/WideText.h"

namespace pelk {
namespace {

// GetModuleFileNameW returns the full buffer size when it cuts a path short, so the buffer doubles
// (260, 520, …) until the length fits. Only the part after the last backslash is kept, and a
// failure gives an empty name.
std::wstring ExecutableName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(path.rfind(L'\\') + 1);
}

// The TRUE asks for an ordinal comparison that ignores case.
bool SameWideName(std::wstring_view a, std::wstring_view b) {
  return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

bool StartsWithName(std::wstring_view name, std::wstring_view start) {
  return name.size() >= start.size() && SameWideName(name.substr(0, start.size()), start);
}

bool EndsWithName(std::wstring_view name, std::wstring_view end) {
  return name.size() >= end.size() && SameWideName(name.substr(name.size() - end.size()), end);
}

}  // namespace

// Windows compares file names without case, by the file system's own
// upper-case table, which CompareStringOrdinal follows.
bool SameFileName(std::string_view a, std::string_view b) { return SameWideName(Widen(a), Widen(b)); }

bool IsLauncherFile(std::string_view name) {
  // Static, so the program's file name is read once, at the first call.
  static const std::wstring executable = ExecutableName();
  const std::wstring wide = Widen(name);
  return SameWideName(wide, executable) || SameFileName(name, kInstanceLockName) ||
         SameWideName(wide, Widen(std::string(kWebDialogProgram) + ".exe")) || SameFileName(name, kSupportLogName) ||
         SameFileName(name, kOlderSupportLogName) ||
         (StartsWithName(wide, L"libpelk_") && EndsWithName(wide, L".dll"));
}

}  // namespace pelk
