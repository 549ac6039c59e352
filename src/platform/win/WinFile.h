#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/common/ByteFile.h"

namespace pelk {

// An open file handle that closes itself. Operations throw RuntimeError
// naming the file's (logic) path.
class WinFile : public ByteFile {
 public:
  // access, disposition and flags as CreateFileW takes them.
  WinFile(const std::string& path, std::uint32_t access, std::uint32_t disposition, std::string_view operation,
          std::uint32_t flags = 0);
  ~WinFile() override;
  WinFile(const WinFile&) = delete;
  WinFile& operator=(const WinFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override;
  void WriteAll(std::string_view bytes) override;
  void Close() override;

  void* handle() const { return handle_; }

 private:
  std::string path_;
  void* handle_;
};

}  // namespace pelk
