#include "install/ListedFileRemoval.h"

#include "core/Layout.h"
#include "core/LogStatus.h"
#include "files/DeleteListedFiles.h"

namespace pelk {

Flag RemoveListedFiles(LauncherContext& ctx, const std::function<void()>& afterList) {
  using modVarious::LogStatus;
  const std::string fileList = layout::FileList(ctx.app);
  if (!ctx.sys.files.OrdinaryFileExists(fileList)) {
    LogStatus(ctx, "File list file (files) missing. Unable to delete files.");
    return kTrue;
  }
  LogStatus(ctx, "Deleting files ...");
  const Flag complete =
      modVarious::DeleteListedFiles(ctx.sys.files, ctx.app, fileList, [&ctx] { ctx.window.KeepAlive(); });
  afterList();
  const std::string supportLoader = layout::SupportLoader(ctx.app);
  if (ctx.sys.files.OrdinaryFileExists(supportLoader)) ctx.sys.files.DeleteFile(supportLoader);
  LogStatus(ctx, "Pelk files deleted.");
  return complete;
}

}  // namespace pelk
