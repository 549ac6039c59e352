#pragma once

#include <string_view>

namespace pelk {

// The files under {App} that are never the add-on's, whatever a package or
// its file list says: AutoCAD's program acad.exe and start-up script
// Support\acad.lsp, and the launcher's own files (see LauncherFiles.h).
//
// relative is a path inside {App} with "\" or "/" between its parts; leading
// separators, empty parts and "." parts are ignored. True when it names one
// of these files or a path below one, compared the way the system compares
// names; also true when relative climbs out of {App} with "..", since such a
// path is not the add-on's either, and when Windows would take one of its
// parts for another name, as "acad.exe." or "acad.lsp:x" (WindowsNames.h).
bool IsProtectedFile(std::string_view relative);

}  // namespace pelk
