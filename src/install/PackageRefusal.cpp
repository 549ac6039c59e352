/*
 * Small steps that end an Install / Update without changing the installation: they enable buttons
 * again, delete the downloaded package and show why it was refused.
 */
#include "install/PackageRefusal.h"

#include "core/Layout.h"

namespace pelk {

void EnableRunWhenAcadFound(LauncherContext& ctx) {
  if (ctx.state.AcadFound == kTrue) ctx.window.SetButtonEnabled(Button::Run, true);
}

void ReopenUntouchedInstallation(LauncherContext& ctx) {
  ctx.window.SetButtonEnabled(Button::Check, true);
  // Uninstall is offered only while a revision is recorded as installed.
  ctx.window.SetButtonEnabled(Button::Uninstall, ctx.state.InstalledRevision != 0);
  EnableRunWhenAcadFound(ctx);
}

void RemoveDownloadedPackage(LauncherContext& ctx) {
  const std::string package = layout::LocalPackage(ctx.app);
  // A missing package is skipped, but a removal that fails still throws.
  if (ctx.sys.files.OrdinaryFileExists(package)) ctx.sys.files.RemoveFile(package);
}

void RejectPackage(LauncherContext& ctx, const std::string& problem) {
  RemoveDownloadedPackage(ctx);
  ctx.sys.boxes.Show(problem, box::kCritical, "Package Check");
  EnableRunWhenAcadFound(ctx);
}

}  // namespace pelk
