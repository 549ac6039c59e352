/*
 * Formats a RuntimeError as a critical message box and, at an error trap's end, shows it and then
 * unloads the main window.
 */
#include "core/ErrorReport.h"

namespace pelk {

void ShowErrorBox(MessageBoxes& boxes, const std::string& title, const RuntimeError& error) {
  boxes.Show("Error #" + std::to_string(error.number()) + "\n\n" + error.description(), box::kCritical, title);
}

void ShowErrorReport(LauncherContext& ctx, const std::string& handlerName, const RuntimeError& error) {
  ShowErrorBox(ctx.sys.boxes, handlerName, error);
  ctx.window.Unload();
}

}  // namespace pelk
