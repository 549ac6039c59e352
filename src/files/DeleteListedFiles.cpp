#include "files/DeleteListedFiles.h"

#include "files/FileListEntries.h"
#include "platform/RuntimeError.h"

namespace pelk::modVarious {
namespace {

// Returns whether the folder is gone. A folder that still holds anything (a
// file the list did not name, a hidden file, a user's sub-folder) is the
// user's to keep, and so is anything else standing under a folder's name. A
// folder that is gone already counts as removed, so that a walk that was
// interrupted (a kill, a power cut) can be done again from the top.
bool RemoveFolderIfEmpty(FileSystem& files, const std::string& folder) {
  const std::string path = folder.substr(0, folder.size() - 1);
  const EntryKind kind = files.KindOf(path);
  if (kind == EntryKind::kNothing) return true;
  if (kind != EntryKind::kFolder || !files.ListFolder(path).empty()) return false;
  files.RemoveFolder(path);
  return true;
}

// Returns false when the entry was left standing; a folder left standing is
// added to kept.
bool HandleEntry(FileSystem& files, const std::string& app, const std::string& entry,
                 std::vector<std::string>& kept) {
  if (!IsAddonEntry(entry)) return false;
  const std::string path = app + entry;
  if (entry.ends_with('\\')) {
    if (RemoveFolderIfEmpty(files, path)) return true;
    kept.push_back(entry);
    return false;
  }
  if (files.OrdinaryFileExists(path)) files.RemoveFile(path);
  return true;
}

Flag WalkList(FileSystem& files, const std::string& app, const std::string& listPath,
              const std::function<void()>& afterEachEntry, std::vector<std::string>& kept) {
  Flag result = kTrue;
  const auto reader = files.OpenForReading(listPath);
  std::string line;
  while (reader->ReadLine(&line)) {
    if (line.empty()) continue;
    if (!HandleEntry(files, app, line, kept)) result = kFalse;
    afterEachEntry();
  }
  return result;
}

}  // namespace

Flag DeleteListedFiles(FileSystem& files, const std::string& app, const std::string& listPath,
                       const std::function<void()>& afterEachEntry, std::vector<std::string>* kept) {
  std::vector<std::string> keptHere;
  std::vector<std::string>& folders = kept != nullptr ? *kept : keptHere;
  try {
    if (!files.OrdinaryFileExists(listPath)) return kFalse;
    const Flag result = WalkList(files, app, listPath, afterEachEntry, folders);
    files.RemoveFile(listPath);
    return result;
  } catch (const RuntimeError&) {
    // The caller only reports the False result; the list stays so that the
    // next run can finish the walk.
    return kFalse;
  }
}

Flag DeleteListedFiles(FileSystem& files, const std::string& app, const std::string& listPath) {
  return DeleteListedFiles(files, app, listPath, [] {}, nullptr);
}

}  // namespace pelk::modVarious
