#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// AutoCAD's start-up script Support\acad.lsp may be a symbolic link to a file
// elsewhere; the launcher never writes through one, nor replaces it. Returns
// true when the script is no link. Otherwise shows a box that says so and
// returns false, before the installation is touched.
bool StartupScriptIsOwnFile(LauncherContext& ctx);

}  // namespace pelk
