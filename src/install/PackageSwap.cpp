/*
 * Replaces the installed add-on with a staged package through an InstallationSwap. SwapInPackage
 * first checks that the start-up script can be written, that no file outside the installed file
 * list would be replaced, and that the disk has room. Each refusal deletes the package and leaves
 * the installation untouched. SwapSteps then calls Begin, moves the old files aside, calls
 * ClearTheWay and StartMovingIn, unpacks, associates the loader and calls Commit, in that order. A
 * RuntimeError anywhere on the way rolls the swap back and reports the update as undone.
 */
#include "install/PackageSwap.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/Layout.h"
#include "core/LogStatus.h"
#include "core/Revision.h"
#include "files/LoadLine.h"
#include "files/ReplaceTextFile.h"
#include "install/InstallationSwap.h"
#include "install/ListedFileRemoval.h"
#include "install/PackageRefusal.h"
#include "install/StartupScriptCheck.h"
#include "platform/RuntimeError.h"

namespace pelk {
namespace {

using modVarious::LogStatus;

// Rounds up to whole mebibytes: 1 byte gives "1", exactly 1 MiB gives "1", and 1 MiB plus one byte
// gives "2".
std::string Megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); }

// What the swap can meet is looked at before it moves anything.
std::string SwapProblem(LauncherContext& ctx, InstallationSwap& swap) {
  const std::string foreign = swap.FirstForeignReplacement();
  if (!foreign.empty()) {
    return "The downloaded package would replace " + foreign.substr(1) +
           " in the AutoCAD folder, which the installed file list does not name.";
  }
  const std::uint64_t needed = swap.BytesNeeded();
  // Free space is measured on the unpack target, the disk that the files are moved onto.
  const std::uint64_t free = ctx.sys.files.FreeBytes(layout::UnpackTarget(ctx.app));
  if (free >= needed) return {};
  return "Putting Pelk in place needs " + Megabytes(needed) + " MB more on the disk of the AutoCAD folder; " +
         Megabytes(free) + " MB are free.";
}

bool SwapPossible(LauncherContext& ctx, InstallationSwap& swap) {
  const std::string problem = SwapProblem(ctx, swap);
  if (!problem.empty()) RejectPackage(ctx, problem);
  return problem.empty();
}

void MoveAsidePreviousInstallation(LauncherContext& ctx, InstallationSwap& swap) {
  if (!ctx.sys.files.OrdinaryFileExists(layout::FileList(ctx.app))) {
    LogStatus(ctx, "File list file (files) missing. Unable to delete files.");
    // Without a file list the swap is still told to move aside, with a callback that does nothing.
    swap.MoveAsideInstalled([] {});
    return;
  }
  LogStatus(ctx, "Deleting files ...");
  // The callback keeps the window responsive during a long move; the returned names are folders
  // kept because they hold files the add-on did not install.
  const std::vector<std::string> kept = swap.MoveAsideInstalled([&ctx] { ctx.window.KeepAlive(); });
  for (const std::string& folder : kept) LogKeptFolder(ctx, folder);
  LogStatus(ctx, "Pelk files deleted.");
  if (!kept.empty()) LogStatus(ctx, "Some files could not be deleted from the Pelk folder.");
}

void UnpackPackage(LauncherContext& ctx, StagedPackage& staged) {
  LogStatus(ctx, "Unpacking files ...");
  staged.MoveContentIntoPlace();
  // The package is deleted only after its content is in place; if the move throws, the package is
  // left for ReportUndoneUpdate to delete.
  ctx.sys.files.RemoveFile(layout::LocalPackage(ctx.app));
  LogStatus(ctx, "Files unpacked successfully");
}

void AssociateLoader(LauncherContext& ctx, InstallationSwap& swap) {
  LogStatus(ctx, "Associating .lsp files ...");
  // The loader copy in Support is written first, and the swap backs up the start-up script before
  // RegisterLoadLine runs.
  modFile::ReplaceWithCopy(ctx.sys.files, layout::AddonLoader(ctx.app), layout::SupportLoader(ctx.app));
  swap.BackUpStartupScript();
  modVarious::RegisterLoadLine(ctx.sys.files, layout::SupportFolder(ctx.app), layout::kProduct);
  LogStatus(ctx, "File association completed successfully!");
}

// Returns false, with everything moved back, when the old installation's
// leftovers leave the package no room.
bool SwapSteps(LauncherContext& ctx, StagedPackage& staged, InstallationSwap& swap) {
  swap.Begin();
  MoveAsidePreviousInstallation(ctx, swap);
  // A non-empty result names what the old installation's leftovers keep in the package's way.
  const std::string obstacle = swap.ClearTheWay();
  if (!obstacle.empty()) {
    // The rollback comes before RejectPackage, so the old files are back before the box is shown.
    swap.RollBack();
    RejectPackage(ctx, "The downloaded package cannot be put in place: " + obstacle +
                           " is in the way in the AutoCAD folder.");
    return false;
  }
  swap.StartMovingIn();
  UnpackPackage(ctx, staged);
  AssociateLoader(ctx, swap);
  // Commit comes last; any throw before it reaches the handler in SwapInPackage, which rolls back.
  swap.Commit();
  return true;
}

// The old installation is back as it was, so the launcher stays open and
// AutoCAD can still be started with it. A roll back that fails itself goes
// on to the handler's error report; the next start finishes it.
void ReportUndoneUpdate(LauncherContext& ctx, const RuntimeError& error) {
  LogStatus(ctx, "Pelk update undone.");
  try {
    RemoveDownloadedPackage(ctx);
  } catch (const RuntimeError&) {
    // The failure reported below may be this very file's; the next start
    // removes it.
  }
  ctx.sys.boxes.Show("Pelk revision " + FormatRevision(ctx.state.ServerRevision) + " could not be put in place:\n" +
                         error.description() + "\n\nThe installation is as it was before.",
                     box::kCritical, "Pelk Update");
  // Only Execute AutoCAD is enabled again here.
  EnableRunWhenAcadFound(ctx);
}

bool SupportUsable(LauncherContext& ctx) {
  if (StartupScriptCanBeWritten(ctx)) return true;
  RemoveDownloadedPackage(ctx);
  EnableRunWhenAcadFound(ctx);
  return false;
}

}  // namespace

bool SwapInPackage(LauncherContext& ctx, StagedPackage& staged) {
  InstallationSwap swap(ctx.sys.files, staged.swapFolder());
  // SupportUsable runs first, so an unwritable Support is refused before the swap is inspected;
  // each failing check has already deleted the package and enabled Execute AutoCAD again.
  if (!SupportUsable(ctx) || !SwapPossible(ctx, swap)) return false;
  try {
    return SwapSteps(ctx, staged, swap);
  } catch (const RuntimeError& error) {
    // The rollback comes before ReportUndoneUpdate, so the box's claim that the installation is as
    // it was holds when the box is shown.
    swap.RollBack();
    ReportUndoneUpdate(ctx, error);
    return false;
  }
}

}  // namespace pelk
