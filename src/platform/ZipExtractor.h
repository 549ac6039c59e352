#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelk {

// One entry of an archive's directory, as the archive describes it.
struct ArchiveEntry {
  // The bytes of its name as the archive stores them: never decoded from a
  // code page that the archive's flags or a guess suggest.
  std::string name;
  // Where it lands inside a target folder, "/" between parts (see
  // ArchiveEntryPath.h); nothing when it would land outside.
  std::optional<std::string> relative;
  bool folder = false;
  bool symbolicLink = false;
  std::uint64_t size = 0;  // unpacked bytes, as the directory states them
};

// Told after each entry an extraction has written: how many are written and
// how many the archive holds.
using EntryProgress = std::function<void(std::uint64_t written, std::uint64_t total)>;

// Handed each entry of an archive's directory in turn; returns whether to go
// on to the next.
using EntryVisitor = std::function<bool(const ArchiveEntry& entry)>;

// Reads and unpacks ZIP archives. Paths are built with backslashes.
class ZipExtractor {
 public:
  virtual ~ZipExtractor() = default;
  static ZipExtractor& Default();

  // Hands the entries of the archive's directory to visit, in archive order,
  // one at a time: only the entry at hand is held, so a caller that keeps
  // less than the whole entry needs less memory than the list would. Reads no
  // entry's data. Throws RuntimeError err::kObjectNotSet when the archive
  // cannot be opened, is no ZIP archive or its directory is inconsistent,
  // which may be found after some entries were visited.
  virtual void VisitEntries(const std::string& archivePath, const EntryVisitor& visit) = 0;

  // The archive's directory, in archive order; throws like VisitEntries.
  std::vector<ArchiveEntry> ListEntries(const std::string& archivePath) {
    std::vector<ArchiveEntry> entries;
    VisitEntries(archivePath, [&entries](const ArchiveEntry& entry) {
      entries.push_back(entry);
      return true;
    });
    return entries;
  }

  // Reads every file entry's data through, one buffer at a time, and checks
  // it against the size and checksum the archive records. Returns the name of
  // the first entry that fails, or nothing when all are intact. Throws like
  // VisitEntries.
  virtual std::optional<std::string> FirstDamagedEntry(const std::string& archivePath) = 0;

  // The first maxBytes bytes (or fewer) of the first entry named name, spelt
  // as VisitEntries gives it. Throws RuntimeError when the archive or the entry
  // cannot be read.
  virtual std::string ReadEntry(const std::string& archivePath, const std::string& name,
                                std::size_t maxBytes) = 0;

  // Unpacks every entry of the archive into targetFolder, keeping the
  // archive's folders, creating folders as needed and replacing existing
  // files. Returns when everything is written. Throws RuntimeError when the
  // archive cannot be opened or read, the target cannot be opened or written,
  // or an entry would land outside the target. Every entry is checked before
  // anything is written, so an entry outside the target, a symbolic link or
  // a name that is not valid UTF-8 leaves the target untouched; a file whose
  // entry fails later keeps its previous content. progress hears of every
  // entry written.
  virtual void Extract(const std::string& archivePath, const std::string& targetFolder,
                       const EntryProgress& progress) = 0;
  // The same for a caller that follows no progress. A class that overrides
  // the form above brings this one along with `using ZipExtractor::Extract;`.
  void Extract(const std::string& archivePath, const std::string& targetFolder) {
    Extract(archivePath, targetFolder, [](std::uint64_t, std::uint64_t) {});
  }
};

}  // namespace pelk
