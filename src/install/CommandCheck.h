#pragma once

#include "shell/LauncherContext.h"

namespace pelk {

// "Install / Update": checks that AutoCAD is closed, that the machine is
// online and which revision the server offers, asks the user, shows the
// terms, then downloads the package, removes the previous installation,
// unpacks the package and registers the loader. A failure ends in the
// "Command_Check_Click" error report, after which the window is unloaded.
void Command_Check_Click(LauncherContext& ctx);

}  // namespace pelk
