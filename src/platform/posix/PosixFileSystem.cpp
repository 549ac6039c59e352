#include "platform/posix/PosixFileSystem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <vector>
#include <unistd.h>

#include "platform/ErrnoError.h"
#include "platform/posix/NativePath.h"
#include "platform/posix/PosixFile.h"

namespace pelk {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool IsRegularAt(int dirfd, const char* name) {
  struct stat st;
  return ::fstatat(dirfd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool FolderHoldsOrdinaryFile(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    found = !IsHiddenName(entry->d_name) && IsRegularAt(::dirfd(dir), entry->d_name);
  }
  ::closedir(dir);
  return found;
}

class PosixLineReader : public LineReader {
 public:
  explicit PosixLineReader(const std::string& path)
      : file_(path, O_RDONLY, "Open file for reading"), buffer_(kBufferSize, '\0') {}

  bool ReadLine(std::string* line) override {
    line->clear();
    bool any = false;
    for (;;) {
      if (pos_ == end_ && !Fill()) {
        if (any) lastLineEnded_ = false;
        return any;
      }
      if (skipLf_) {
        skipLf_ = false;
        if (buffer_[pos_] == '\n') {
          ++pos_;
          continue;
        }
      }
      const char* start = buffer_.data() + pos_;
      const void* cr = std::memchr(start, '\r', end_ - pos_);
      if (cr == nullptr) {
        line->append(start, end_ - pos_);
        pos_ = end_;
        any = true;
        continue;
      }
      const std::size_t length = static_cast<const char*>(cr) - start;
      line->append(start, length);
      pos_ += length + 1;
      skipLf_ = true;
      lastLineEnded_ = true;
      return true;
    }
  }

  bool LastLineEnded() const override { return lastLineEnded_; }

 private:
  bool Fill() {
    end_ = file_.Read(buffer_.data(), buffer_.size());
    pos_ = 0;
    return end_ != 0;
  }

  PosixFile file_;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool skipLf_ = false;
  bool lastLineEnded_ = false;
};

class PosixTextWriter : public TextWriter {
 public:
  PosixTextWriter(const std::string& path, int flags, std::string_view operation)
      : file_(path, O_WRONLY | O_CREAT | flags, operation) {
    pending_.reserve(kBufferSize);
  }

  ~PosixTextWriter() override {
    if (!closed_) {
      try {
        file_.WriteAll(pending_);
      } catch (const RuntimeError&) {
        // Close() was never reached, so the caller is already failing.
      }
    }
  }

  void Write(std::string_view bytes) override {
    pending_.append(bytes);
    if (pending_.size() >= kBufferSize) Flush();
  }

  void WriteLine(std::string_view text) override {
    Write(text);
    Write("\r\n");
  }

  void Close() override {
    Flush();
    closed_ = true;
    file_.Close();
  }

 private:
  void Flush() {
    file_.WriteAll(pending_);
    pending_.clear();
  }

  PosixFile file_;
  std::string pending_;
  bool closed_ = false;
};

void MoveOne(const std::filesystem::path& from, const std::filesystem::path& to);

// Walks from with the file system's own calls rather than through the logic's
// paths, so that 50,000 entries cost one rename each and nothing else.
void MoveFolderContent(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::vector<std::filesystem::path> names;
  for (std::filesystem::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename());
  }
  if (error) throw ErrnoError("List folder", from.string(), error.value());
  for (const std::filesystem::path& name : names) MoveOne(from / name, to / name);
}

void MoveOne(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat source;
  struct stat target;
  if (::lstat(from.c_str(), &source) != 0) throw ErrnoError("Move", from.string(), errno);
  const bool targetThere = ::lstat(to.c_str(), &target) == 0;
  if (S_ISDIR(source.st_mode) && targetThere) {
    // A link standing where a folder goes would carry the files elsewhere.
    if (!S_ISDIR(target.st_mode)) throw ErrnoError("Move folder to", to.string(), ENOTDIR);
    MoveFolderContent(from, to);
    if (::rmdir(from.c_str()) != 0) throw ErrnoError("Remove folder", from.string(), errno);
    return;
  }
  if (::rename(from.c_str(), to.c_str()) != 0) throw ErrnoError("Move file to", to.string(), errno);
}

}  // namespace

FileSystem& FileSystem::Default() {
  static PosixFileSystem files;
  return files;
}

bool PosixFileSystem::OrdinaryFileExists(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  std::string native = NativePath(path);
  if (native.ends_with("/*")) native.pop_back();
  if (native.ends_with('/')) {
    native.pop_back();
    return FolderHoldsOrdinaryFile(native);
  }
  const std::size_t slash = native.rfind('/');
  const std::string_view name =
      slash == std::string::npos ? std::string_view(native) : std::string_view(native).substr(slash + 1);
  return !IsHiddenName(name) && IsRegularAt(AT_FDCWD, native.c_str());
}

std::unique_ptr<LineReader> PosixFileSystem::OpenForReading(const std::string& path) {
  return std::make_unique<PosixLineReader>(path);
}

std::unique_ptr<TextWriter> PosixFileSystem::CreateNewFile(const std::string& path) {
  return std::make_unique<PosixTextWriter>(path, O_EXCL | O_NOFOLLOW, "Create file");
}

std::unique_ptr<TextWriter> PosixFileSystem::OpenForAppending(const std::string& path) {
  return std::make_unique<PosixTextWriter>(path, O_APPEND | O_NOFOLLOW, "Open file for appending");
}

void PosixFileSystem::CopyToNewFile(const std::string& from, const std::string& to) {
  PosixFile source(from, O_RDONLY, "Copy file from");
  PosixFile target(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, "Copy file to");
  std::string buffer(kBufferSize, '\0');
  for (std::size_t got; (got = source.Read(buffer.data(), buffer.size())) != 0;) {
    target.WriteAll(std::string_view(buffer.data(), got));
  }
  target.Close();
}

void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(NativePath(from).c_str(), NativePath(to).c_str()) != 0) {
    throw ErrnoError("Rename file to '" + to + "' from", from, errno);
  }
}

void PosixFileSystem::DeleteFile(const std::string& path) {
  if (::unlink(NativePath(path).c_str()) != 0) throw ErrnoError("Delete file", path, errno);
}

void PosixFileSystem::RemoveFolder(const std::string& path) {
  if (::rmdir(NativePath(path).c_str()) != 0) throw ErrnoError("Remove folder", path, errno);
}

bool PosixFileSystem::IsSymbolicLink(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  struct stat st;
  return ::lstat(NativePath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> PosixFileSystem::ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(NativePath(folder), error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  if (error) throw ErrnoError("List folder", folder, error.value());
  return names;
}

void PosixFileSystem::MakeFolder(const std::string& path) {
  if (::mkdir(NativePath(path).c_str(), 0777) != 0) throw ErrnoError("Create folder", path, errno);
}

void PosixFileSystem::RemoveTree(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(NativePath(path), error);
  if (error) throw ErrnoError("Remove folder", path, error.value());
}

void PosixFileSystem::MoveInto(const std::string& from, const std::string& to) {
  MoveFolderContent(NativePath(from), NativePath(to));
}

std::uint64_t PosixFileSystem::FreeBytes(const std::string& folder) {
  struct statvfs st;
  if (::statvfs(NativePath(folder).c_str(), &st) != 0) throw ErrnoError("Read free space of", folder, errno);
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace pelk
