#include "files/DeleteFileIfBlank.h"

namespace pelk::modFile {
namespace {

// Joining the lines and trimming blanks from both ends leaves nothing exactly
// when every line consists of blanks alone.
bool HoldsOnlyBlanks(FileSystem& files, const std::string& filePath) {
  const auto reader = files.OpenForReading(filePath);
  std::string line;
  while (reader->ReadLine(&line)) {
    if (line.find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

}  // namespace

Flag DeleteFileIfBlank(FileSystem& files, const std::string& filePath) {
  if (!files.OrdinaryFileExists(filePath) || !HoldsOnlyBlanks(files, filePath)) return kFalse;
  files.RemoveFile(filePath);
  return kTrue;
}

}  // namespace pelk::modFile
