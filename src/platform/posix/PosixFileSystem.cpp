#include "platform/posix/PosixFileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/BufferedTextFile.h"
#include "platform/ErrnoError.h"
#include "platform/NativePath.h"
#include "platform/posix/PosixFile.h"

namespace pelk {
namespace {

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
  return MakeLineReader(std::make_unique<PosixFile>(path, O_RDONLY, "Open file for reading"));
}

std::unique_ptr<TextWriter> PosixFileSystem::OpenForWriting(const std::string& path) {
  return MakeTextWriter(std::make_unique<PosixFile>(path, O_WRONLY | O_CREAT | O_TRUNC, "Open file for writing"));
}

std::unique_ptr<TextWriter> PosixFileSystem::OpenForAppending(const std::string& path) {
  return MakeTextWriter(std::make_unique<PosixFile>(path, O_WRONLY | O_CREAT | O_APPEND, "Open file for appending"));
}

void PosixFileSystem::CopyFileTo(const std::string& from, const std::string& to) {
  PosixFile source(from, O_RDONLY, "Copy file from");
  PosixFile target(to, O_WRONLY | O_CREAT | O_TRUNC, "Copy file to");
  CopyAllBytes(source, target);
}

void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(NativePath(from).c_str(), NativePath(to).c_str()) != 0) {
    throw ErrnoError("Rename file to '" + to + "' from", from, errno);
  }
}

void PosixFileSystem::RemoveFile(const std::string& path) {
  if (::unlink(NativePath(path).c_str()) != 0) throw ErrnoError("Delete file", path, errno);
}

void PosixFileSystem::RemoveFolder(const std::string& path) {
  if (::rmdir(NativePath(path).c_str()) != 0) throw ErrnoError("Remove folder", path, errno);
}

}  // namespace pelk
