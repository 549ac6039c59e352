/*
 * Settles what an interrupted run left in {App} and in its Support folder, in one pass over each
 * folder. In {App}, each staging folder is handed to FinishInterruptedSwap, and the downloaded
 * package and its partial downloads are removed. In Support, a leftover backup is renamed back
 * onto a missing start-up script, and the other backups and temporary files are removed. Every
 * file step goes through Attempt, so a RuntimeError on one name only skips that name. CleanApp
 * runs before CleanSupport.
 */
#include "install/InterruptedRunCleanup.h"

#include <functional>
#include <string_view>
#include <vector>

#include "core/Layout.h"
#include "files/LoadLine.h"
#include "files/ReplaceTextFile.h"
#include "install/InstallationSwap.h"
#include "install/StagedPackage.h"
#include "platform/RuntimeError.h"
#include "platform/UniqueSuffix.h"

namespace pelk {
namespace {

// name is stem followed by a unique suffix and then ending.
bool NamedLike(std::string_view name, std::string_view stem, std::string_view ending = {}) {
  // The size test stops substr from running past the end when stem and ending overlap in a short
  // name: with stem "ab", ending "b" and name "ab", both affix tests pass but the size is 2, below
  // 3.
  if (!name.starts_with(stem) || !name.ends_with(ending) || name.size() < stem.size() + ending.size()) {
    return false;
  }
  // Only the part between stem and ending is tested; callers that also accept the bare stem
  // compare it with == themselves.
  return IsUniqueSuffix(name.substr(stem.size(), name.size() - stem.size() - ending.size()));
}

// The names a download and an update leave in {App}.
bool IsLeftInApp(std::string_view name) {
  // With product name P, "P.zip" matches as is, and ".P.zip" followed by a unique suffix and
  // ".part" matches as a partial download.
  const std::string package = layout::kProduct + ".zip";
  return name == package || NamedLike(name, "." + package, ".part");
}

bool IsBackup(std::string_view name) {
  return name == modVarious::kBackupName || NamedLike(name, modVarious::kBackupName);
}

bool IsTemporaryInSupport(std::string_view name) {
  // Both stems end in kTemporaryTag and may be followed by a unique suffix.
  for (const std::string& stem : {std::string("acad.lsp") + modFile::kTemporaryTag,
                                  layout::kProduct + ".lsp" + modFile::kTemporaryTag}) {
    if (name == stem || NamedLike(name, stem)) return true;
  }
  return false;
}

void Attempt(const std::function<void()>& step) {
  try {
    step();
  } catch (const RuntimeError&) {
    // Left for the next start; nothing of the user's depends on it.
  }
}

std::vector<std::string> NamesIn(FileSystem& files, const std::string& folder) {
  std::vector<std::string> names;
  // A folder that cannot be listed yields no names, so nothing in it is touched.
  Attempt([&] { names = files.ListFolder(folder); });
  return names;
}

void CleanApp(FileSystem& files, const std::string& app) {
  for (const std::string& name : NamesIn(files, app)) {
    const std::string path = app + "\\" + name;
    if (NamedLike(name, StagedPackage::kFolderPrefix)) {
      Attempt([&] { FinishInterruptedSwap(files, SwapFolder{app, path}); });
    }
    if (IsLeftInApp(name)) Attempt([&] { files.RemoveFile(path); });
  }
}

void CleanSupport(FileSystem& files, const std::string& app) {
  const std::string support = layout::SupportFolder(app);
  const std::string script = layout::StartupScript(app);
  // A symbolic link in the script's place also counts as present, so no backup is renamed over it.
  bool scriptThere = files.OrdinaryFileExists(script) || files.IsSymbolicLink(script);
  for (const std::string& name : NamesIn(files, support)) {
    const std::string path = support + name;
    // Only a backup that is not a link is restored, and only while the script is still missing.
    if (IsBackup(name) && !scriptThere && !files.IsSymbolicLink(path)) {
      Attempt([&] { files.Rename(path, script); });
      // Checked again after the attempt: if the rename failed, the next backup gets its turn; if
      // it worked, later backups fall to removal below.
      scriptThere = files.OrdinaryFileExists(script);
    } else if (IsBackup(name) || IsTemporaryInSupport(name)) {
      // A backup lands here when the script is already there or the backup is a link.
      Attempt([&] { files.RemoveFile(path); });
    }
  }
}

}  // namespace

void CleanUpInterruptedRun(FileSystem& files, const std::string& app) {
  CleanApp(files, app);
  CleanSupport(files, app);
}

}  // namespace pelk
