#include "install/ListedFileRemoval.h"

#include <string>
#include <vector>

#include "core/Layout.h"
#include "core/LogStatus.h"
#include "files/DeleteListedFiles.h"

namespace pelk {

void LogKeptFolder(LauncherContext& ctx, const std::string& folder) {
  modVarious::LogStatus(ctx, "Folder kept: " + folder + " holds files that Pelk did not install.");
}

Flag RemoveListedFiles(LauncherContext& ctx, const std::function<void()>& afterList) {
  using modVarious::LogStatus;
  const std::string fileList = layout::FileList(ctx.app);
  if (!ctx.sys.files.OrdinaryFileExists(fileList)) {
    LogStatus(ctx, "File list file (files) missing. Unable to delete files.");
    return kTrue;
  }
  LogStatus(ctx, "Deleting files ...");
  // Without its revision file the add-on counts as not installed, which is
  // what it is from the first file deleted on; whatever the list names, and
  // wherever it names the revision file.
  const std::string revision = layout::RevisionFile(ctx.app);
  if (ctx.sys.files.OrdinaryFileExists(revision)) ctx.sys.files.RemoveFile(revision);
  std::vector<std::string> kept;
  const Flag complete = modVarious::DeleteListedFiles(
      ctx.sys.files, ctx.app, fileList, [&ctx] { ctx.window.KeepAlive(); }, &kept);
  for (const std::string& folder : kept) LogKeptFolder(ctx, folder);
  afterList();
  const std::string supportLoader = layout::SupportLoader(ctx.app);
  if (ctx.sys.files.OrdinaryFileExists(supportLoader)) ctx.sys.files.RemoveFile(supportLoader);
  LogStatus(ctx, "Pelk files deleted.");
  return complete;
}

}  // namespace pelk
