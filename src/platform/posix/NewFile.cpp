/*
 * Writes a file under a name that must not exist yet. The constructor creates the file
 * exclusively, Write adds bytes to it, and Commit closes it. The destructor deletes the file
 * unless a Commit succeeded.
 */
#include "platform/common/NewFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pelk {

NewFile::NewFile(std::string path) : path_(std::move(path)) {
  // With O_EXCL the open fails when the name already exists, so no existing file is opened or
  // truncated.
  file_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (file_ < 0) error_ = errno;
  created_ = file_ >= 0;
}

NewFile::~NewFile() {
  if (file_ >= 0) ::close(static_cast<int>(file_));
  // created_ guards the unlink, so a failed open never deletes a file that was already there.
  if (created_ && !committed_) ::unlink(path_.c_str());
}

bool NewFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(static_cast<int>(file_), data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool NewFile::Commit() {
  const int fd = static_cast<int>(file_);
  file_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    error_ = errno;
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace pelk
