#include "platform/common/StagedFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace pelk {
namespace {

constexpr int kNameAttempts = 32;

// Unique within the process through the counter and across processes through
// the process id; a leftover of a crashed run is stepped over by O_EXCL.
std::string TemporaryNameBeside(const std::string& finalPath) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = finalPath.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return finalPath.substr(0, nameStart) + "." + finalPath.substr(nameStart) + "." +
         std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
}

// Puts temp in place of an existing regular file final by swapping the two
// names in one step and deleting the old file afterwards. A plain rename over
// an existing file would do the same for readers, but makes ext4 write the
// new file out at once, which doubles the time of an update that replaces
// thousands of files. Returns 0 or the errno value of the failure.
int ReplaceFile(const std::string& temp, const std::string& final) {
  struct stat existing;
  const bool replacesFile = ::lstat(final.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  if (replacesFile && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, final.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temp.c_str());
    return 0;
  }
  // No file to swap with, or a file system that cannot swap names.
  return ::rename(temp.c_str(), final.c_str()) == 0 ? 0 : errno;
}

}  // namespace

StagedFile::StagedFile(std::string finalPath) : finalPath_(std::move(finalPath)) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    tempPath_ = TemporaryNameBeside(finalPath_);
    file_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file_ >= 0 || errno != EEXIST) break;
  }
  if (file_ < 0) {
    tempPath_.clear();
    Fail(errno);
  }
}

StagedFile::~StagedFile() {
  if (file_ >= 0) ::close(static_cast<int>(file_));
  if (!committed_ && !tempPath_.empty()) ::unlink(tempPath_.c_str());
}

bool StagedFile::Write(const char* data, std::size_t size) {
  if (error_ != 0) return false;
  while (size > 0) {
    const ssize_t put = ::write(static_cast<int>(file_), data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

std::optional<std::uint64_t> StagedFile::AvailableBytes() const {
  struct statvfs space;
  if (file_ < 0 || ::fstatvfs(static_cast<int>(file_), &space) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
}

bool StagedFile::Commit() {
  if (error_ != 0) return false;
  const int fd = static_cast<int>(file_);
  file_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return Fail(errno);
  if (const int error = ReplaceFile(tempPath_, finalPath_); error != 0) return Fail(error);
  committed_ = true;
  return true;
}

}  // namespace pelk
