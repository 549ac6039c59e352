#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// Form1's load handler: finds acad.exe and the installed revision before the
// window is first shown. A failure ends in the "Form_Load" error report, after
// which the window is unloaded.
void Form_Load(LauncherContext& ctx);

}  // namespace pelk
