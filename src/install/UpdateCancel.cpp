/*
 * Ties the Cancel button's life to an UpdateCancelOffer and ends a cancelled update through
 * EndedByCancel.
 */
#include "install/UpdateCancel.h"

#include "core/LogStatus.h"
#include "install/PackageRefusal.h"

namespace pelk {

UpdateCancelOffer::UpdateCancelOffer(LauncherContext& ctx) : ctx_(ctx) {
  // Cleared before the button shows, so that a cancel from an earlier update cannot end this one.
  ctx.state.UpdateCancelled = false;
  ctx.window.ShowCancel(CancelButton::Enabled);
}

UpdateCancelOffer::~UpdateCancelOffer() { ctx_.window.ShowCancel(CancelButton::Hidden); }

void UpdateCancelOffer::Withdraw() { ctx_.window.ShowCancel(CancelButton::Disabled); }

bool EndedByCancel(LauncherContext& ctx) {
  if (!ctx.state.UpdateCancelled) return false;
  // Deleted first: when this throws, nothing is logged and the buttons stay as they are.
  RemoveDownloadedPackage(ctx);
  modVarious::LogStatus(ctx, "Update cancelled.");
  ReopenUntouchedInstallation(ctx);
  return true;
}

}  // namespace pelk
