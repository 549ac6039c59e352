// The reader of a downloaded archive's central directory and local headers,
// which every pass over a package goes through before any entry is trusted.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzSandbox.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/common/ZipDirectory.h"

namespace {

using pelk::fuzz::Check;

class MemoryBytes : public pelk::ArchiveBytes {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    // Comparing size with the remainder, not offset + size, keeps the sum from wrapping for huge
    // offsets; a read that ends exactly at the end succeeds.
    if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
    // A zero-length read succeeds without touching buffer.
    if (size > 0) std::memcpy(buffer, bytes_.data() + offset, size);
    return true;
  }

 private:
  std::string_view bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryBytes bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  std::uint64_t expected = 0;
  try {
    pelk::ReadZipDirectory(bytes, "fuzz.zip", [&](const pelk::ZipDirectoryEntry& entry) {
      // The post-increment compares the index with the count of entries before this one, so
      // indices must run 0, 1, 2 without gaps.
      Check(entry.index == expected++, "the entries are not handed over in order");
      // Every entry takes 46 bytes of the directory at least.
      Check(46 * expected <= size, "more entries than the archive has room for");
      try {
        const std::uint64_t offset = pelk::ZipEntryDataOffset(bytes, "fuzz.zip", entry);
        // offset <= size is tested first, so size - offset cannot wrap before it bounds the
        // compressed size.
        Check(offset <= size && entry.compressedSize <= size - offset, "the data lies beyond the archive");
      } catch (const pelk::RuntimeError& error) {
        // A bad local header is caught inside the callback for its own entry, so the walk goes on
        // with the next entry.
        Check(error.number() == pelk::err::kDamagedArchive, "a local header fails with another number");
      }
      return true;
    });
  } catch (const pelk::RuntimeError& error) {
    // A directory that cannot be read may fail only with one of these two numbers.
    Check(error.number() == pelk::err::kObjectNotSet || error.number() == pelk::err::kDamagedArchive,
          "the directory fails with another number");
  }
  return 0;
}
