#pragma once

#include <string>

#include "core/LauncherContext.h"

namespace pelk {

// Enables Execute AutoCAD again when acad.exe was found at start.
void EnableRunWhenAcadFound(LauncherContext& ctx);

// After an update that ended before it changed anything: Install / Update
// and Execute AutoCAD (when acad.exe was found) usable again, and Uninstall
// when a revision is installed, so that the user may try again.
void ReopenUntouchedInstallation(LauncherContext& ctx);

// Deletes the downloaded package {App}\Pelk.zip when it is there. Throws
// RuntimeError when it cannot be deleted.
void RemoveDownloadedPackage(LauncherContext& ctx);

// Ends an Install / Update that leaves the installation as it was: deletes
// the package, shows problem in the critical "Package Check" box and enables
// Execute AutoCAD again, so that AutoCAD can still be started. Throws
// RuntimeError when the package cannot be deleted.
void RejectPackage(LauncherContext& ctx, const std::string& problem);

}  // namespace pelk
