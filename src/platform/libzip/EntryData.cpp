/*
 * Streams one ZIP entry's data out of the archive bytes, copying stored data as it is or inflating
 * raw deflate through zlib. While doing so it counts the bytes produced and folds them into a
 * CRC-32. The constructor rejects encrypted entries and unknown methods and finds where the data
 * starts. Read hands out pieces, and the first call that yields nothing runs CheckEnd against the
 * directory's size and checksum. Every failure goes through Fail and throws, so a short or wrong
 * entry never ends quietly.
 */
#include "platform/libzip/EntryData.h"

#include <algorithm>
#include <zlib.h>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk {
namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// Packed bytes read from the archive per refill.
constexpr std::size_t kInputBytes = 64 * 1024;
// zlib counts in unsigned int; larger reads are done in pieces.
constexpr std::size_t kMaxPiece = 1u << 30;

}  // namespace

struct EntryData::Inflater {
  z_stream stream{};
  bool open = false;
  ~Inflater() {
    if (open) inflateEnd(&stream);
  }
};

EntryData::EntryData(ArchiveBytes& bytes, std::string archivePath, const ZipDirectoryEntry& entry)
    : bytes_(bytes),
      archivePath_(std::move(archivePath)),
      name_(entry.name),
      size_(entry.size),
      crc_(entry.crc),
      remaining_(entry.compressedSize),
      running_(crc32(0L, Z_NULL, 0)) {
  if (entry.encrypted()) Fail("it is encrypted");
  if (entry.method != kStored && entry.method != kDeflated) {
    Fail("its compression method " + std::to_string(entry.method) + " is not supported");
  }
  position_ = ZipEntryDataOffset(bytes_, archivePath_, entry);
  if (entry.method == kStored) {
    // Stored data is copied byte for byte, so its packed and unpacked sizes must agree before any
    // of it is read.
    if (entry.compressedSize != entry.size) Fail("its stored size differs from its size");
    return;
  }
  inflater_ = std::make_unique<Inflater>();
  // Raw deflate: the archive holds no zlib header.
  if (inflateInit2(&inflater_->stream, -MAX_WBITS) != Z_OK) Fail("the unpacker could not be started");
  inflater_->open = true;
  input_.resize(kInputBytes);
}

EntryData::~EntryData() = default;

std::size_t EntryData::Read(char* buffer, std::size_t size) {
  // After a successful end, later reads return 0 without checking again.
  if (ended_ || size == 0) return 0;
  const std::size_t got = inflater_ ? Unpack(buffer, std::min(size, kMaxPiece)) : Copy(buffer, size);
  if (got > 0) {
    produced_ += got;
    // Both paths return at most kMaxPiece bytes, so the cast to uInt cannot truncate.
    running_ = crc32(running_, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(got));
    return got;
  }
  CheckEnd();
  return 0;
}

std::size_t EntryData::Copy(char* buffer, std::size_t size) {
  // This takes the smallest of the request, the packed bytes left and kMaxPiece. Once nothing is
  // left it returns 0, which ends the entry.
  const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>({size, remaining_, kMaxPiece}));
  if (piece > 0 && !bytes_.ReadAt(position_, buffer, piece)) Fail("its data is cut short");
  position_ += piece;
  remaining_ -= piece;
  return piece;
}

void EntryData::Refill() {
  const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, input_.size()));
  if (!bytes_.ReadAt(position_, input_.data(), piece)) Fail("its data is cut short");
  position_ += piece;
  remaining_ -= piece;
  inflater_->stream.next_in = reinterpret_cast<Bytef*>(input_.data());
  inflater_->stream.avail_in = static_cast<uInt>(piece);
}

std::size_t EntryData::Unpack(char* buffer, std::size_t size) {
  z_stream& stream = inflater_->stream;
  // One byte more than the stated size is asked for, so that longer data is
  // caught without ever being handed out.
  const std::uint64_t allowed = size_ - std::min(produced_, size_) + 1;
  stream.next_out = reinterpret_cast<Bytef*>(buffer);
  stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(size, allowed));
  while (stream.avail_out > 0) {
    if (stream.avail_in == 0 && remaining_ > 0) Refill();
    const int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) break;
    // Z_BUF_ERROR with every packed byte already fed means inflate needs input that the archive no
    // longer has.
    if (result == Z_BUF_ERROR && stream.avail_in == 0 && remaining_ == 0) Fail("its data is cut short");
    if (result != Z_OK) Fail("its data is corrupt");
  }
  const auto got = static_cast<std::size_t>(reinterpret_cast<char*>(stream.next_out) - buffer);
  if (produced_ + got > size_) Fail("it unpacks to more than its stated size");
  return got;
}

void EntryData::CheckEnd() {
  if (produced_ != size_) Fail("it unpacks to less than its stated size");
  if (running_ != crc_) Fail("its checksum does not match");
  ended_ = true;
}

void EntryData::Fail(const std::string& why) const {
  throw RuntimeError(err::kDamagedArchive, "Read entry '" + name_ + "' of archive '" + archivePath_ + "': " + why);
}

}  // namespace pelk
