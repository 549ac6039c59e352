#pragma once

#include <string_view>

namespace pelk {

// True when a and b name the same file in one folder, compared the way this
// system compares file names (byte for byte here; a system that ignores case
// ignores it).
bool SameFileName(std::string_view a, std::string_view b);

// The program that shows the web page dialogs, installed beside the launcher
// (the build's pelk-webdialog target), without the system's program suffix.
inline constexpr std::string_view kWebDialogProgram = "pelk-webdialog";

// The log the launcher keeps for support in its folder, and the older one it
// is rotated to.
inline constexpr std::string_view kSupportLogName = "Pelk-launcher.log";
inline constexpr std::string_view kOlderSupportLogName = "Pelk-launcher.log.1";

// True when name, a name directly in the launcher's folder, is one of the
// launcher's own files: its executable, the modules installed beside it
// (libpelk_*.so), the web dialog program, its instance lock and its two
// logs. Never the add-on's: a package that replaced one of them would have
// its code run by the launcher, or would rewrite or drop the record support
// reads.
bool IsLauncherFile(std::string_view name);

}  // namespace pelk
