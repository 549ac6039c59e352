#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/ZipDirectory.h"
#include "platform/libzip/ArchivePlan.h"

namespace pelk {

// Writes checked entries of one archive below one target folder. Folders are
// created as needed and merged with existing ones. A new file is written at
// its place and removed again when its entry fails; a file that replaces one
// is streamed to a temporary name beside its place and renamed over it only
// once it is complete, so a failed entry leaves the file that was there before.
// Throws RuntimeError: a damaged entry as EntryData.h says, a file or folder
// that cannot be made through ErrnoError.
class EntryWriter {
 public:
  EntryWriter(ArchiveBytes& bytes, std::string archivePath, std::filesystem::path target);

  void Write(const ZipDirectoryEntry& entry, const PlannedEntry& plan);

 private:
  void MakeFolder(const std::filesystem::path& folder);
  void WriteFile(const ZipDirectoryEntry& entry, const std::filesystem::path& file);
  template <typename Out>
  void Fill(const ZipDirectoryEntry& entry, const std::string& path, Out& out);

  ArchiveBytes& bytes_;
  std::string archivePath_;
  std::filesystem::path target_;
  std::vector<char> buffer_;
};

}  // namespace pelk
