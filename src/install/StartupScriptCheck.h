#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// AutoCAD's support folder Support and its start-up script Support\acad.lsp
// may be symbolic links to elsewhere; the launcher never writes through one,
// nor replaces it. Returns true when neither is a link. Otherwise shows a box
// that says which is and returns false, before the installation is touched.
bool StartupScriptIsOwnFile(LauncherContext& ctx);

// For an install: returns true when the support folder is there as a folder
// and the start-up script is a file or missing, so that the loader copy and
// the load line can be written. Otherwise shows a box that says what is
// wrong and returns false, before the installation is touched.
bool StartupScriptCanBeWritten(LauncherContext& ctx);

}  // namespace pelk
