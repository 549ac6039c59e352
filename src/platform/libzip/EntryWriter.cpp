#include "platform/libzip/EntryWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <system_error>

#include "platform/ErrnoError.h"
#include "platform/libzip/LibzipError.h"
#include "platform/libzip/OpenEntry.h"
#include "platform/posix/StagedFile.h"

namespace pelk {
namespace {

constexpr std::size_t kCopyBufferBytes = 256 * 1024;

// A file where nothing was before, as in a fresh staging folder: written at
// its place at once, since there is no old file to keep, and removed again
// unless it was committed. Saves the temporary name and the rename that a
// file replacing another needs, once per entry.
class NewFile {
 public:
  explicit NewFile(std::string path)
      : path_(std::move(path)), fd_(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)) {
    if (fd_ < 0) error_ = errno;
    created_ = fd_ >= 0;
  }
  ~NewFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !committed_) ::unlink(path_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool Write(const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t put = ::write(fd_, data, size);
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

  bool Commit() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
      error_ = errno;
      return false;
    }
    committed_ = true;
    return true;
  }

  int error() const { return error_; }

 private:
  std::string path_;
  int fd_;
  int error_ = 0;
  bool created_ = false;
  bool committed_ = false;
};

}  // namespace

EntryWriter::EntryWriter(zip_t* archive, std::string archivePath, std::filesystem::path target)
    : archive_(archive),
      archivePath_(std::move(archivePath)),
      target_(std::move(target)),
      buffer_(kCopyBufferBytes) {}

void EntryWriter::Write(const PlannedEntry& entry) {
  const std::filesystem::path place = target_ / entry.relative;
  if (entry.folder) {
    MakeFolder(place);
  } else {
    MakeFolder(place.parent_path());
    WriteFile(entry, place);
  }
}

void EntryWriter::MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw ErrnoError("Create folder", folder.string(), error.value());
}

void EntryWriter::WriteFile(const PlannedEntry& entry, const std::filesystem::path& file) {
  const OpenEntry in(zip_fopen_index(archive_, entry.index, 0));
  if (!in) throw EntryReadError(archivePath_, entry.name, zip_get_error(archive_));
  NewFile fresh(file.string());
  if (fresh.error() == 0) return Fill(in.get(), entry, file, fresh);
  if (fresh.error() != EEXIST) throw ErrnoError("Create file", file.string(), fresh.error());
  StagedFile out(file.string());
  if (out.error() != 0) throw ErrnoError("Create file", file.string(), out.error());
  Fill(in.get(), entry, file, out);
}

template <typename Out>
void EntryWriter::Fill(zip_file_t* in, const PlannedEntry& entry, const std::filesystem::path& file, Out& out) {
  for (;;) {
    // libzip checks the entry's checksum when the last byte has been read.
    const zip_int64_t got = zip_fread(in, buffer_.data(), buffer_.size());
    if (got < 0) throw EntryReadError(archivePath_, entry.name, zip_file_get_error(in));
    if (got == 0) break;
    if (!out.Write(buffer_.data(), static_cast<std::size_t>(got))) {
      throw ErrnoError("Write file", file.string(), out.error());
    }
  }
  if (!out.Commit()) throw ErrnoError("Replace file", file.string(), out.error());
}

}  // namespace pelk
