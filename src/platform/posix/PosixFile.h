#pragma once

#include <string>
#include <string_view>

#include "platform/common/ByteFile.h"

namespace pelk {

// An open file descriptor that closes itself. Operations throw RuntimeError
// naming the file's (logic) path.
class PosixFile : public ByteFile {
 public:
  // mode applies to a file that flags create.
  PosixFile(const std::string& path, int flags, std::string_view operation, unsigned mode = 0666);
  ~PosixFile() override;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  // Reads up to size bytes; returns 0 at the end of the file.
  std::size_t Read(char* buffer, std::size_t size) override;
  void WriteAll(std::string_view bytes) override;
  // Closes the descriptor, reporting a failed close as a failed write.
  void Close() override;

  const std::string& path() const { return path_; }
  int descriptor() const { return fd_; }

 private:
  std::string path_;
  int fd_;
};

}  // namespace pelk
