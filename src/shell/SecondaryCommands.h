#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// "About this Launcher": the About box, nothing else.
void Command_Help_Click(LauncherContext& ctx);

// Either picture: opens the maker's website in the user's web browser.
void Image_Click(LauncherContext& ctx);

// "Execute AutoCAD": starts {App}\acad.exe unless it already runs, then
// unloads the main window. A start that fails is reported in a box and the
// launcher stays open.
void Command_Run_Click(LauncherContext& ctx);

}  // namespace pelk
