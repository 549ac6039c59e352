#pragma once

#include <fstream>
#include <string>

#include "platform/common/ZipDirectory.h"

namespace pelk {

// An archive on the disk, read by position. Throws RuntimeError
// err::kObjectNotSet naming the archive when it cannot be opened, and
// err::kDamagedArchive when a read fails midway.
class ArchiveFile : public ArchiveBytes {
 public:
  explicit ArchiveFile(const std::string& archivePath);

  const std::string& path() const { return path_; }
  std::uint64_t size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;

 private:
  std::string path_;
  std::ifstream file_;
  std::uint64_t size_ = 0;
};

}  // namespace pelk
