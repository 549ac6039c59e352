#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pelk {

// An open file of the system, read or written as bytes. Operations throw
// RuntimeError naming the file's (logic) path.
class ByteFile {
 public:
  virtual ~ByteFile() = default;

  // Reads up to size bytes; returns 0 at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  virtual void WriteAll(std::string_view bytes) = 0;
  // Closes the file, reporting a failed close as a failed write.
  virtual void Close() = 0;
};

// Opens an existing file at the logic's path for reading its bytes; a
// failure throws RuntimeError with operation and the path.
std::unique_ptr<ByteFile> OpenFileForReading(const std::string& path, std::string_view operation);

}  // namespace pelk
