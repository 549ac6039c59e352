// PublishingFiles::Default(): the publishing tool's file work on POSIX.
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ErrnoError.h"
#include "platform/PublishingFiles.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

TreeEntry::Kind KindOf(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::regular: return TreeEntry::Kind::kFile;
    case fs::file_type::directory: return TreeEntry::Kind::kFolder;
    case fs::file_type::symlink: return TreeEntry::Kind::kLink;
    default: return TreeEntry::Kind::kOther;
  }
}

class Descriptor {
 public:
  Descriptor(const std::string& path, int flags, unsigned mode, std::string_view operation)
      : path_(path), fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {
    if (fd_ < 0) throw ErrnoError(operation, path, errno);
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) throw ErrnoError("Write file", path_, errno);
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }
  // Makes the bytes durable before a rename publishes them.
  void SyncAndClose() {
    const int fd = fd_;
    fd_ = -1;
    if (::fsync(fd) != 0) {
      const int error = errno;
      ::close(fd);
      throw ErrnoError("Write file", path_, error);
    }
    if (::close(fd) != 0 && errno != EINTR) throw ErrnoError("Write file", path_, errno);
  }
  int fd() const { return fd_; }

 private:
  std::string path_;
  int fd_;
};

class PosixPublishingFiles : public PublishingFiles {
 public:
  std::vector<TreeEntry> ListTree(const std::string& folder) override {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error);
    if (error) throw ErrnoError("List folder", folder, error.value());
    std::vector<TreeEntry> entries;
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
      if (error) throw ErrnoError("List folder", folder, error.value());
      const fs::file_status status = walk->symlink_status();
      TreeEntry entry{walk->path().lexically_relative(folder).generic_string(), KindOf(status), 0};
      if (entry.kind == TreeEntry::Kind::kFile) entry.bytes = walk->file_size();
      entries.push_back(std::move(entry));
    }
    if (error) throw ErrnoError("List folder", folder, error.value());
    return entries;
  }

  bool IsFolder(const std::string& path) override {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }

  std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return std::nullopt;
    if (fd < 0) throw ErrnoError("Open file", path, errno);
    std::string bytes;
    char piece[4096];
    for (;;) {
      const ssize_t got = ::read(fd, piece, sizeof piece);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        const int error = errno;
        ::close(fd);
        throw ErrnoError("Read file", path, error);
      }
      if (got == 0) break;
      bytes.append(piece, static_cast<std::size_t>(got));
      if (bytes.size() > maxBytes) {
        ::close(fd);
        throw ErrnoError("Read file", path, EFBIG);
      }
    }
    ::close(fd);
    return bytes;
  }

  void CreateNewFile(const std::string& path, std::string_view bytes, unsigned mode) override {
    Descriptor file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode, "Create file");
    try {
      file.WriteAll(bytes);
      file.SyncAndClose();
    } catch (...) {
      ::unlink(path.c_str());
      throw;
    }
  }

  std::string CreateTemporaryBeside(const std::string& finalPath) override {
    static std::atomic<unsigned> counter{0};
    const fs::path final(finalPath);
    for (;;) {
      const std::string temp = (final.parent_path() / ("." + final.filename().string() + "." +
                                                       std::to_string(::getpid()) + "-" +
                                                       std::to_string(counter++) + ".tmp"))
                                   .string();
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd >= 0) {
        ::close(fd);
        return temp;
      }
      if (errno != EEXIST) throw ErrnoError("Create file", temp, errno);
    }
  }

  void WriteFile(const std::string& path, std::string_view bytes) override {
    Descriptor file(path, O_WRONLY | O_TRUNC | O_NOFOLLOW, 0644, "Open file");
    file.WriteAll(bytes);
    file.SyncAndClose();
  }

  void Link(const std::string& existing, const std::string& newName) override {
    if (::link(existing.c_str(), newName.c_str()) != 0) throw ErrnoError("Link file", existing, errno);
  }

  void Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) throw ErrnoError("Rename file", from + "' to '" + to, errno);
  }

  void Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw ErrnoError("Delete file", path, errno);
  }

  bool Exists(const std::string& path) override {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  }

  std::uint64_t FileSize(const std::string& path) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) throw ErrnoError("Read file", path, errno);
    return static_cast<std::uint64_t>(info.st_size);
  }
};

}  // namespace

PublishingFiles& PublishingFiles::Default() {
  static PosixPublishingFiles files;
  return files;
}

}  // namespace pelk
