#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelk {

// A whole file mapped read-only into memory: its pages come from the disk
// cache as they are read and can be dropped again, so a big file costs no
// copy. Throws RuntimeError naming the file when it cannot be opened or
// mapped.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace pelk
