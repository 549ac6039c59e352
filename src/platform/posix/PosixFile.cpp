/*
 * Wraps a POSIX descriptor as a ByteFile that throws ErrnoError naming the logic's path on
 * failure. OpenFileForReading hands out one of these opened read-only.
 */
#include "platform/posix/PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/common/ErrnoError.h"
#include "platform/common/NativePath.h"

namespace pelk {

PosixFile::PosixFile(const std::string& path, int flags, std::string_view operation, unsigned mode)
    : path_(path), fd_(::open(NativePath(path).c_str(), flags | O_CLOEXEC, mode)) {
  if (fd_ < 0) throw ErrnoError(operation, path_, errno);
}

PosixFile::~PosixFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t PosixFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    // Returns a short count as it is; zero means end of file, and EINTR retries the read.
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw ErrnoError("Read file", path_, errno);
  }
}

void PosixFile::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      throw ErrnoError("Write file", path_, errno);
    }
    // write may take fewer bytes than asked, so only the written prefix is dropped and the loop
    // goes on.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

void PosixFile::Close() {
  const int fd = fd_;
  // fd_ is cleared before close, so the destructor never closes the same number a second time.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw ErrnoError("Write file", path_, errno);
}

std::unique_ptr<ByteFile> OpenFileForReading(const std::string& path, std::string_view operation) {
  return std::make_unique<PosixFile>(path, O_RDONLY, operation);
}

}  // namespace pelk
