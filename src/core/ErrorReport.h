#pragma once

#include <string>

#include "core/LauncherContext.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeError.h"

namespace pelk {

// Shows "Error #<number>" LF LF <description> with a critical icon and an OK
// button under title.
void ShowErrorBox(MessageBoxes& boxes, const std::string& title, const RuntimeError& error);

// The error trap's end: the error box under the failing handler's name, then
// the main window is unloaded.
void ShowErrorReport(LauncherContext& ctx, const std::string& handlerName, const RuntimeError& error);

}  // namespace pelk
