#include "files/DeleteListedFiles.h"

#include <string_view>

#include "files/ProtectedFiles.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk::modVarious {
namespace {

// The list is joined to {App} unchanged, so without these checks a package
// could delete files anywhere the launcher may write.
bool StaysInsideApp(std::string_view entry) {
  if (!entry.starts_with('\\')) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = entry.find_first_of("\\/", start);
    if (entry.substr(start, end - start) == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Returns whether the folder is gone; a folder that holds no ordinary file
// but is not empty makes the removal throw. A folder that is gone already
// counts as removed, so that a walk that was interrupted (a kill, a power
// cut) can be done again from the top of the list.
bool RemoveFolderIfNoFile(FileSystem& files, const std::string& folder) {
  if (files.OrdinaryFileExists(folder)) return false;
  try {
    files.RemoveFolder(folder);
  } catch (const RuntimeError& error) {
    if (error.number() != err::kFileNotFound) throw;
  }
  return true;
}

// Returns false when the entry was left standing.
bool HandleEntry(FileSystem& files, const std::string& app, const std::string& entry) {
  if (!StaysInsideApp(entry) || IsProtectedFile(entry)) return false;
  const std::string path = app + entry;
  if (entry.ends_with('\\')) return RemoveFolderIfNoFile(files, path);
  if (files.OrdinaryFileExists(path)) files.DeleteFile(path);
  return true;
}

Flag WalkList(FileSystem& files, const std::string& app, const std::string& listPath,
              const std::function<void()>& afterEachEntry) {
  Flag result = kTrue;
  const auto reader = files.OpenForReading(listPath);
  std::string line;
  while (reader->ReadLine(&line)) {
    if (line.empty()) continue;
    if (!HandleEntry(files, app, line)) result = kFalse;
    afterEachEntry();
  }
  return result;
}

}  // namespace

Flag DeleteListedFiles(FileSystem& files, const std::string& app, const std::string& listPath,
                       const std::function<void()>& afterEachEntry) {
  try {
    if (!files.OrdinaryFileExists(listPath)) return kFalse;
    const Flag result = WalkList(files, app, listPath, afterEachEntry);
    files.DeleteFile(listPath);
    return result;
  } catch (const RuntimeError&) {
    // The caller only reports the False result; the list stays so that the
    // next run can finish the walk.
    return kFalse;
  }
}

Flag DeleteListedFiles(FileSystem& files, const std::string& app, const std::string& listPath) {
  return DeleteListedFiles(files, app, listPath, [] {});
}

}  // namespace pelk::modVarious
