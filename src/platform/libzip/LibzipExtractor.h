#pragma once

#include "platform/ZipExtractor.h"

namespace pelk {

// ZipExtractor on libzip. Entry names are the bytes the archive stores,
// never decoded from a guessed code page, so a name is written as it was
// listed and checked. Every entry is checked before anything is written: a
// name that is not valid UTF-8, an absolute path, a drive letter, ".."
// climbing out of the target or a symbolic link fails the whole extraction
// (err::kUnsafeArchive). Files are streamed to a hidden name beside their
// place and swapped in when complete.
class LibzipExtractor : public ZipExtractor {
 public:
  std::vector<ArchiveEntry> ListEntries(const std::string& archivePath) override;
  std::optional<std::string> FirstDamagedEntry(const std::string& archivePath) override;
  std::string ReadEntry(const std::string& archivePath, const std::string& name,
                        std::size_t maxBytes) override;
  using ZipExtractor::Extract;
  void Extract(const std::string& archivePath, const std::string& targetFolder,
               const EntryProgress& progress) override;
};

}  // namespace pelk
