#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// "Uninstall": asks for confirmation, checks that AutoCAD is closed, removes
// what the file list names, the add-on folder when no ordinary file is left
// in it and the loader copy, then takes the load line out of acad.lsp and
// deletes the script when only blanks are left. A failure ends in the
// "Command_uninstall_Click" error report, after which the window is unloaded.
void Command_uninstall_Click(LauncherContext& ctx);

}  // namespace pelk
