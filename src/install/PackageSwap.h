#pragma once

#include "core/LauncherContext.h"
#include "install/StagedPackage.h"

namespace pelk {

// Puts the staged package in place of the installed revision as Install /
// Update does from "Deleting files ..." to "File association completed
// successfully!", logging each step, as one transaction (see
// InstallationSwap). Returns true when the new revision stands. Otherwise
// the installation is as it was, one box said why (a Support folder that
// cannot take the loader, a package that would replace a file that is not
// the add-on's, too little room, something in the way, or the failure that
// was rolled back), the package is gone, Execute AutoCAD is enabled again
// and it returns false. Throws RuntimeError only when a roll back failed
// too; the next start then finishes it.
bool SwapInPackage(LauncherContext& ctx, StagedPackage& staged);

}  // namespace pelk
