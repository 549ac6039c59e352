#pragma once

#include <string>

#include "core/LauncherContext.h"

namespace pelk::modVarious {

// Puts "hh:mm:ss - " and message at the top of the status list and repaints
// it. Failures pass to the calling handler.
void LogStatus(LauncherContext& ctx, const std::string& message);

}  // namespace pelk::modVarious
