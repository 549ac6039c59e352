#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/ZipDirectory.h"

namespace pelk {

// The data of one entry, unpacked (stored or deflated) as it is read, never
// more than the size the directory states, and checked against that size and
// the checksum once it ends. Failures throw RuntimeError err::kDamagedArchive
// naming the entry and the archive: an encrypted entry, a method other than
// stored or deflated, data that is cut short, corrupt, longer or shorter than
// stated, or a wrong checksum.
class EntryData {
 public:
  EntryData(ArchiveBytes& bytes, std::string archivePath, const ZipDirectoryEntry& entry);
  ~EntryData();
  EntryData(const EntryData&) = delete;
  EntryData& operator=(const EntryData&) = delete;

  // Reads up to size bytes into buffer. Returns 0 at the end, once the data
  // has passed its checks.
  std::size_t Read(char* buffer, std::size_t size);

 private:
  struct Inflater;

  std::size_t Unpack(char* buffer, std::size_t size);
  std::size_t Copy(char* buffer, std::size_t size);
  void Refill();
  void CheckEnd();
  [[noreturn]] void Fail(const std::string& why) const;

  ArchiveBytes& bytes_;
  std::string archivePath_;
  std::string name_;
  std::uint64_t size_;
  std::uint32_t crc_;
  std::uint64_t position_;   // the next packed byte to read
  std::uint64_t remaining_;  // packed bytes not read yet
  std::uint64_t produced_ = 0;
  unsigned long running_ = 0;  // the checksum of what was produced
  std::vector<char> input_;
  std::unique_ptr<Inflater> inflater_;  // none for stored data
  bool ended_ = false;
};

}  // namespace pelk
