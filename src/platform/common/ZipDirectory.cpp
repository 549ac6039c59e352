/*
 * Locates and reads a ZIP archive's central directory through ArchiveBytes, and finds where an
 * entry's data begins. FindDirectory scans the archive's tail for the end record and follows it to
 * the ZIP64 records when a field is at its all-ones limit. ReadZipDirectory then walks the
 * directory with a Cursor reading 64 KiB at a time, building one entry per record and widening its
 * values from the ZIP64 extra field.
 */
#include "platform/common/ZipDirectory.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kZip64EndBytes = 56;
constexpr std::size_t kZip64LocatorBytes = 20;
constexpr std::size_t kCentralBytes = 46;
constexpr std::size_t kLocalBytes = 30;
constexpr std::size_t kMaxCommentBytes = 0xFFFF;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint32_t kUnixFileTypeMask = 0170000;
constexpr std::uint32_t kUnixSymbolicLink = 0120000;
constexpr std::uint8_t kSystemUnix = 3;
constexpr std::uint8_t kSystemMacOs = 19;
constexpr std::size_t kDirectoryBufferBytes = 64 * 1024;

// Little-endian: bytes are taken from the highest down, so 0x34 0x12 at width 2 gives 0x1234.
std::uint64_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
std::uint16_t U16(std::string_view bytes, std::size_t at) { return static_cast<std::uint16_t>(Little(bytes, at, 2)); }
std::uint32_t U32(std::string_view bytes, std::size_t at) { return static_cast<std::uint32_t>(Little(bytes, at, 4)); }
std::uint64_t U64(std::string_view bytes, std::size_t at) { return Little(bytes, at, 8); }

RuntimeError NoArchive(const std::string& archivePath, const std::string& why) {
  return RuntimeError(err::kObjectNotSet, "Open archive '" + archivePath + "': " + why);
}

// Where the central directory lies and how many entries it holds.
struct DirectoryPlace {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t entries = 0;
};

// The end record is the last thing in the archive but for a comment of up
// to 64 KiB; the last signature whose record and comment fit is taken.
std::uint64_t FindEndRecord(ArchiveBytes& bytes, const std::string& archivePath) {
  const std::uint64_t total = bytes.size();
  if (total < kEndBytes) throw NoArchive(archivePath, "too short to be a ZIP archive");
  // At most the 22-byte record plus a 65535-byte comment can follow the signature; a smaller
  // archive is read whole.
  const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(total, kEndBytes + kMaxCommentBytes));
  std::string buffer(tail, '\0');
  if (!bytes.ReadAt(total - tail, buffer.data(), tail)) throw NoArchive(archivePath, "cut short");
  // Starts at the last place a whole record fits and walks back, so the signature nearest the end
  // wins if its comment length, at offset 20, also fits; with tail 100, the first place tried is
  // 78.
  for (std::size_t at = tail - kEndBytes + 1; at-- > 0;) {
    if (U32(buffer, at) == kEndSignature && at + kEndBytes + U16(buffer, at + 20) <= tail) return total - tail + at;
  }
  throw NoArchive(archivePath, "not a ZIP archive");
}

std::string ReadExactly(ArchiveBytes& bytes, std::uint64_t offset, std::size_t size, const std::string& archivePath) {
  std::string buffer(size, '\0');
  if (!bytes.ReadAt(offset, buffer.data(), size)) throw NoArchive(archivePath, "cut short");
  return buffer;
}

DirectoryPlace Zip64Place(ArchiveBytes& bytes, std::uint64_t endOffset, const std::string& archivePath) {
  if (endOffset < kZip64LocatorBytes) throw NoArchive(archivePath, "its ZIP64 directory is missing");
  // The ZIP64 locator stands directly in front of the end record; its offset 8 holds where the
  // ZIP64 end record lies.
  const std::string locator = ReadExactly(bytes, endOffset - kZip64LocatorBytes, kZip64LocatorBytes, archivePath);
  if (U32(locator, 0) != kZip64LocatorSignature) throw NoArchive(archivePath, "its ZIP64 directory is missing");
  const std::string end = ReadExactly(bytes, U64(locator, 8), kZip64EndBytes, archivePath);
  if (U32(end, 0) != kZip64EndSignature) throw NoArchive(archivePath, "its ZIP64 directory is missing");
  // Both disk numbers must be 0, and the entries on this disk must equal all entries.
  if (U32(end, 16) != 0 || U32(end, 20) != 0 || U64(end, 24) != U64(end, 32)) {
    throw NoArchive(archivePath, "archives on several disks are not supported");
  }
  // Offset at 48, size at 40 and entry count at 32, in DirectoryPlace's field order.
  return {U64(end, 48), U64(end, 40), U64(end, 32)};
}

DirectoryPlace FindDirectory(ArchiveBytes& bytes, const std::string& archivePath) {
  const std::uint64_t endOffset = FindEndRecord(bytes, archivePath);
  const std::string end = ReadExactly(bytes, endOffset, kEndBytes, archivePath);
  // Offset 16, size 12 and entry count 10 of the end record, in the same field order.
  DirectoryPlace place{U32(end, 16), U32(end, 12), U16(end, 10)};
  // Any field at its all-ones value means the real value stands in the ZIP64 records.
  if (place.offset == 0xFFFFFFFF || place.size == 0xFFFFFFFF || place.entries == 0xFFFF) {
    place = Zip64Place(bytes, endOffset, archivePath);
  } else if (U16(end, 4) != 0 || U16(end, 6) != 0 || U16(end, 8) != place.entries) {
    throw NoArchive(archivePath, "archives on several disks are not supported");
  }
  // The subtraction keeps a huge offset plus size from wrapping around; offset 1000 before an end
  // record at 1500 allows at most 500 bytes.
  if (place.offset > endOffset || place.size > endOffset - place.offset) {
    throw NoArchive(archivePath, "its directory lies outside the archive");
  }
  return place;
}

// Reads forward through a stretch of the archive through one buffer, so that
// a directory of many small records costs few reads.
class Cursor {
 public:
  Cursor(ArchiveBytes& bytes, std::uint64_t offset, std::uint64_t end, const std::string& archivePath)
      : bytes_(bytes), position_(offset), end_(end), archivePath_(archivePath) {}

  std::string Take(std::size_t size) {
    // Every record must end inside the stated directory, so a directory shorter than its entry
    // count throws here.
    if (size > end_ - position_) throw NoArchive(archivePath_, "its directory is inconsistent");
    std::string out(size, '\0');
    for (std::size_t done = 0; done < size;) {
      if (start_ == buffer_.size()) Refill();
      const std::size_t piece = std::min(size - done, buffer_.size() - start_);
      std::copy_n(buffer_.data() + start_, piece, out.data() + done);
      start_ += piece;
      done += piece;
      position_ += piece;
    }
    return out;
  }

 private:
  void Refill() {
    // Never reads past end_; since Take already checked the size, a refill made while bytes are
    // owed gets at least one byte.
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(end_ - position_, kDirectoryBufferBytes));
    buffer_.resize(size);
    if (!bytes_.ReadAt(position_, buffer_.data(), size)) throw NoArchive(archivePath_, "cut short");
    start_ = 0;
  }

  ArchiveBytes& bytes_;
  std::uint64_t position_;
  std::uint64_t end_;
  // Only a reference: the caller's path string must outlive the cursor.
  const std::string& archivePath_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
};

// The sizes and the offset that do not fit 32 bits stand in the ZIP64 extra
// field, in this order, each only when its 32-bit field is all ones.
void ApplyZip64Extra(std::string_view extra, ZipDirectoryEntry& entry, const std::string& archivePath) {
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    const std::uint16_t id = U16(extra, at);
    const std::size_t length = U16(extra, at + 2);
    // A header whose length runs past the field ends the walk, and the entry keeps its 32-bit
    // values.
    if (at + 4 + length > extra.size()) break;
    if (id == kZip64ExtraId) {
      std::size_t field = at + 4;
      for (std::uint64_t* value : {&entry.size, &entry.compressedSize, &entry.localHeaderOffset}) {
        if (*value != 0xFFFFFFFF) continue;
        // A value that needs widening but has no 8 bytes left in the field makes the directory
        // inconsistent.
        if (field + 8 > at + 4 + length) throw NoArchive(archivePath, "its directory is inconsistent");
        *value = U64(extra, field);
        field += 8;
      }
      return;
    }
    at += 4 + length;
  }
}

ZipDirectoryEntry ReadCentralRecord(Cursor& cursor, std::uint64_t index, const std::string& archivePath) {
  const std::string header = cursor.Take(kCentralBytes);
  if (U32(header, 0) != kCentralSignature) throw NoArchive(archivePath, "its directory is inconsistent");
  ZipDirectoryEntry entry;
  entry.index = index;
  entry.system = static_cast<std::uint8_t>(U16(header, 4) >> 8);
  entry.flags = U16(header, 8);
  entry.method = U16(header, 10);
  entry.crc = U32(header, 16);
  entry.compressedSize = U32(header, 20);
  entry.size = U32(header, 24);
  entry.externalAttributes = U32(header, 38);
  entry.localHeaderOffset = U32(header, 42);
  // Name, extra field and comment follow the fixed 46 bytes in this order, with their lengths at
  // 28, 30 and 32, so they are taken in turn; the comment is only skipped.
  entry.name = cursor.Take(U16(header, 28));
  ApplyZip64Extra(cursor.Take(U16(header, 30)), entry, archivePath);
  cursor.Take(U16(header, 32));
  return entry;
}

}  // namespace

bool ZipDirectoryEntry::symbolicLink() const {
  if (system != kSystemUnix && system != kSystemMacOs) return false;
  // The Unix file mode stands in the upper 16 bits; a mode of 0120777 masks to 0120000, a link.
  return ((externalAttributes >> 16) & kUnixFileTypeMask) == kUnixSymbolicLink;
}

void ReadZipDirectory(ArchiveBytes& bytes, const std::string& archivePath,
                      const std::function<bool(const ZipDirectoryEntry&)>& visit) {
  const DirectoryPlace place = FindDirectory(bytes, archivePath);
  Cursor cursor(bytes, place.offset, place.offset + place.size, archivePath);
  // The count from the end record drives the loop; visit returning false stops it at once.
  for (std::uint64_t index = 0; index < place.entries; ++index) {
    if (!visit(ReadCentralRecord(cursor, index, archivePath))) return;
  }
}

std::uint64_t ZipEntryDataOffset(ArchiveBytes& bytes, const std::string& archivePath,
                                 const ZipDirectoryEntry& entry) {
  const auto damaged = [&](const char* why) {
    return RuntimeError(err::kDamagedArchive,
                        "Read entry '" + entry.name + "' of archive '" + archivePath + "': " + why);
  };
  std::string header(kLocalBytes, '\0');
  const std::uint64_t total = bytes.size();
  // The offset is checked before the subtraction so it cannot wrap; a short read or a wrong
  // signature counts the same as no header.
  if (entry.localHeaderOffset > total || total - entry.localHeaderOffset < kLocalBytes ||
      !bytes.ReadAt(entry.localHeaderOffset, header.data(), kLocalBytes) || U32(header, 0) != kLocalSignature) {
    throw damaged("its local header is missing");
  }
  // The local header's own name and extra lengths, at 26 and 28, decide the start; at offset 0, an
  // 8-byte name and no extra put the data at 38.
  const std::uint64_t data = entry.localHeaderOffset + kLocalBytes + U16(header, 26) + U16(header, 28);
  if (data > total || entry.compressedSize > total - data) throw damaged("its data reaches beyond the archive");
  return data;
}

}  // namespace pelk
