#pragma once

#include <string>

#include "platform/RuntimeError.h"
#include "shell/LauncherContext.h"

namespace pelk {

// The error trap's end: shows "Error #<number>" LF LF <description> with a
// critical icon under the failing handler's name, then unloads the main
// window.
void ShowErrorReport(LauncherContext& ctx, const std::string& handlerName, const RuntimeError& error);

}  // namespace pelk
