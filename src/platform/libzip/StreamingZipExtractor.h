#pragma once

#include "platform/ZipExtractor.h"

namespace pelk {

// ZipExtractor on a directory reader of its own and zlib. The central
// directory is read one entry at a time on every pass, never held whole, so
// the memory an archive needs does not grow with its entries. Entry names are
// the bytes the archive stores, never decoded from a guessed code page, so a
// name is written as it was listed and checked. Every entry is checked before
// anything is written: a name that is not valid UTF-8, an absolute path, a
// drive letter, ".." climbing out of the target or a symbolic link fails the
// whole extraction (err::kUnsafeArchive). Files are streamed to a hidden name
// beside their place and swapped in when complete.
class StreamingZipExtractor : public ZipExtractor {
 public:
  void VisitEntries(const std::string& archivePath, const EntryVisitor& visit) override;
  std::optional<std::string> FirstDamagedEntry(const std::string& archivePath) override;
  std::string ReadEntry(const std::string& archivePath, const std::string& name,
                        std::size_t maxBytes) override;
  using ZipExtractor::Extract;
  void Extract(const std::string& archivePath, const std::string& targetFolder,
               const EntryProgress& progress) override;
};

}  // namespace pelk
