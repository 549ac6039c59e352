#pragma once

#include <string>

#include "core/LauncherContext.h"

namespace pelk::modVarious {

// Puts "hh:mm:ss - " and message at the top of the status list and repaints
// it, and writes message to the context's support log, if any. A log that
// fails says so once in a status line of its own and never stops the
// handler; other failures pass to the calling handler.
void LogStatus(LauncherContext& ctx, const std::string& message);

}  // namespace pelk::modVarious
