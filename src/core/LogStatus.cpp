#include "core/LogStatus.h"

#include <cstdio>

namespace pelk::modVarious {

// Stamps a status message with the local time for the window's list and, when a support log is
// set, writes it there as well.
void LogStatus(LauncherContext& ctx, const std::string& message) {
  const LocalTime now = ctx.sys.clock.Now();
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  ctx.window.InsertStatusLine(stamp + (" - " + message));
  if (ctx.log == nullptr) return;
  ctx.log->Write(message);
  // The notice is handed out only once, so a failing log adds a single extra line.
  if (const std::optional<std::string> notice = ctx.log->TakeFailureNotice()) {
    ctx.window.InsertStatusLine(stamp + (" - " + *notice));
  }
}

}  // namespace pelk::modVarious
