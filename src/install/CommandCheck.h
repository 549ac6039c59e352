#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// "Install / Update": checks that AutoCAD is closed, that the machine is
// online and which revision the server offers, asks the user, shows the
// terms, then downloads the package, checks it whole, unpacks it into a
// staging folder, removes the previous installation, moves the staged content
// into place, registers the loader and puts the revision file in place last.
// A package that fails its check or cannot be staged changes nothing: one box
// says why and the launcher stays open. Any other failure ends in the
// "Command_Check_Click" error report, after which the window is unloaded.
void Command_Check_Click(LauncherContext& ctx);

}  // namespace pelk
