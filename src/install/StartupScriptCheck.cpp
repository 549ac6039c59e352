/*
 * Guards an install or update against what stands at AutoCAD's Support folder and acad.lsp. Each
 * check asks the file system what kind of entry is there and, on a problem, shows one exclamation
 * box through Refuse before anything is changed.
 */
#include "install/StartupScriptCheck.h"

#include <string>

#include "core/Layout.h"

namespace pelk {
namespace {

// Always returns false, so that a check can end with return Refuse(...).
bool Refuse(LauncherContext& ctx, const std::string& problem, const std::string& remedy) {
  ctx.sys.boxes.Show(problem + "\n\n" + remedy, box::kExclamation, "Pelk Launcher");
  return false;
}

// Drops the last character of the support folder's path, its trailing separator, so that KindOf is
// asked about the folder entry itself.
std::string SupportFolderItself(const std::string& app) {
  const std::string folder = layout::SupportFolder(app);
  return folder.substr(0, folder.size() - 1);
}

}  // namespace

bool StartupScriptIsOwnFile(LauncherContext& ctx) {
  // The folder is checked first, because a linked Support would lead the script's path through the
  // link.
  if (ctx.sys.files.KindOf(SupportFolderItself(ctx.app)) == EntryKind::kLink) {
    return Refuse(ctx, "AutoCAD's support folder Support is a symbolic link.",
                  "Pelk changes nothing through a linked folder: replace the link by the folder itself, "
                  "then try again.");
  }
  if (!ctx.sys.files.IsSymbolicLink(layout::StartupScript(ctx.app))) return true;
  return Refuse(ctx, "AutoCAD's start-up script Support\\acad.lsp is a symbolic link.",
                "Pelk changes no linked start-up script: replace the link by the file itself, then try again.");
}

bool StartupScriptCanBeWritten(LauncherContext& ctx) {
  if (ctx.sys.files.KindOf(SupportFolderItself(ctx.app)) != EntryKind::kFolder) {
    return Refuse(ctx, "AutoCAD's support folder Support is missing.",
                  "Pelk is put in place only beside AutoCAD's own Support folder: repair AutoCAD, then try "
                  "again.");
  }
  // A missing script is not kFolder and so passes; only a folder standing there is refused.
  if (ctx.sys.files.KindOf(layout::StartupScript(ctx.app)) != EntryKind::kFolder) return true;
  return Refuse(ctx, "AutoCAD's start-up script Support\\acad.lsp is a folder.",
                "Pelk writes its load line only into a start-up script that is a file: remove the folder, "
                "then try again.");
}

}  // namespace pelk
