/*
 * Shows a caught RuntimeError in a critical box titled with the handler's name, then unloads the
 * main window.
 */
#include "shell/ErrorReport.h"

namespace pelk {

void ShowErrorReport(LauncherContext& ctx, const std::string& handlerName, const RuntimeError& error) {
  const std::string text = "Error #" + std::to_string(error.number()) + "\n\n" + error.description();
  ctx.sys.boxes.Show(text, box::kCritical, handlerName);
  ctx.window.Unload();
}

}  // namespace pelk
