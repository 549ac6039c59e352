#include "install/StartupScriptCheck.h"

#include "core/Layout.h"

namespace pelk {

bool StartupScriptIsOwnFile(LauncherContext& ctx) {
  if (!ctx.sys.files.IsSymbolicLink(layout::StartupScript(ctx.app))) return true;
  ctx.sys.boxes.Show("AutoCAD's start-up script Support\\acad.lsp is a symbolic link.\n\n"
                     "Pelk changes no linked start-up script: replace the link by the file "
                     "itself, then try again.",
                     box::kExclamation, "Pelk Launcher");
  return false;
}

}  // namespace pelk
