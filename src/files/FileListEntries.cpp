/*
 * Reads a file list's non-empty lines and decides which entries may be acted on, by joining a
 * check against climbing out of {App} with the protected-file test.
 */
#include "files/FileListEntries.h"

#include "files/ProtectedFiles.h"

namespace pelk::modVarious {
namespace {

bool StaysInsideApp(std::string_view entry) {
  if (!entry.starts_with('\\')) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = entry.find_first_of("\\/", start);
    // The first part, before the leading backslash, is empty; for the last part end is npos, and
    // substr then takes the rest, so "\a\.." is refused too.
    if (entry.substr(start, end - start) == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> ReadFileList(FileSystem& files, const std::string& listPath) {
  std::vector<std::string> entries;
  const auto reader = files.OpenForReading(listPath);
  std::string line;
  while (reader->ReadLine(&line)) {
    if (!line.empty()) entries.push_back(line);
  }
  return entries;
}

bool IsAddonEntry(std::string_view entry) { return StaysInsideApp(entry) && !IsProtectedFile(entry); }

}  // namespace pelk::modVarious
