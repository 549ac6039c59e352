#pragma once

#include <string>

#include "core/LauncherContext.h"

namespace pelk {

// The title of the box that says AutoCAD still runs.
inline constexpr char kAutoCadRunningTitle[] = "Unable to Continue";

// Makes sure AutoCAD does not run before the installation is changed: logs
// checkingLine, and when acad.exe runs warns once and asks again. Logs
// proceedLine and returns true when AutoCAD is not (or no longer) running;
// returns false when it still runs. Throws when the process query fails.
bool AutoCadClosed(LauncherContext& ctx, const std::string& checkingLine, const std::string& proceedLine);

}  // namespace pelk
