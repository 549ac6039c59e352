/*
 * Maps a whole file read-only into memory for the object's lifetime and unmaps it in the
 * destructor. An empty file gets no mapping, leaving a null pointer with size zero.
 */
#include "platform/common/MappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "platform/common/ErrnoError.h"
#include "platform/posix/PosixFile.h"

namespace pelk {

MappedFile::MappedFile(const std::string& path) {
  PosixFile file(path, O_RDONLY, "Open file");
  struct stat info {};
  if (::fstat(file.descriptor(), &info) != 0) throw ErrnoError("Read file", path, errno);
  size_ = static_cast<std::size_t>(info.st_size);
  if (size_ == 0) return;  // mmap refuses an empty range; the empty view is the content
  // The mapping stays valid after PosixFile closes the descriptor when the constructor returns.
  data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
  if (data_ == MAP_FAILED) {
    // Reset to null so the object never holds MAP_FAILED as its pointer.
    data_ = nullptr;
    throw ErrnoError("Map file", path, errno);
  }
  ::madvise(data_, size_, MADV_SEQUENTIAL);
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

}  // namespace pelk
