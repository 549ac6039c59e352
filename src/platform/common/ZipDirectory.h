#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pelk {

// An archive's bytes, read by position.
class ArchiveBytes {
 public:
  virtual ~ArchiveBytes() = default;
  virtual std::uint64_t size() const = 0;
  // Reads size bytes at offset into buffer. Returns false when the source
  // holds fewer; throws RuntimeError when it cannot be read.
  virtual bool ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

// One entry of a ZIP archive's central directory, as the archive states it.
struct ZipDirectoryEntry {
  std::uint64_t index = 0;  // its place in the directory, from 0
  std::string name;         // the bytes the archive stores, never decoded
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;  // unpacked bytes
  std::uint64_t localHeaderOffset = 0;
  std::uint8_t system = 0;  // the system that made it, the upper byte of "version made by"
  std::uint32_t externalAttributes = 0;

  bool encrypted() const { return (flags & 1u) != 0; }
  // Stored as a symbolic link by a Unix or macOS archiver.
  bool symbolicLink() const;
};

// Reads the central directory of the archive in bytes one entry at a time,
// in archive order, and hands each to visit, which returns whether to go on;
// only the entry at hand is held, so the memory needed does not grow with the
// number of entries. ZIP64 archives are read; archives spread over several
// disks are not. Throws RuntimeError err::kObjectNotSet naming archivePath
// when the archive is no ZIP archive, is cut short or its directory is
// inconsistent; an entry already visited may have been handed over by then.
void ReadZipDirectory(ArchiveBytes& bytes, const std::string& archivePath,
                      const std::function<bool(const ZipDirectoryEntry&)>& visit);

// Where the data of entry begins, behind its local header. Throws
// RuntimeError err::kDamagedArchive naming the entry and archivePath when the
// local header is missing or the data would reach beyond the archive.
std::uint64_t ZipEntryDataOffset(ArchiveBytes& bytes, const std::string& archivePath,
                                 const ZipDirectoryEntry& entry);

}  // namespace pelk
