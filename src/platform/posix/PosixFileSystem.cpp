/*
 * Implements the default FileSystem on POSIX. Public methods mostly pass each path through
 * NativePath and report failures as ErrnoError. Helpers in the anonymous namespace work on native
 * std::filesystem paths. FirstObstacle and MoveInto walk trees the same way: FirstObstacle finds
 * the first entry that would block a merge, and MoveInto merges folders and renames everything
 * else.
 */
#include "platform/posix/PosixFileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <vector>
#include <unistd.h>

#include "platform/common/BufferedTextFile.h"
#include "platform/common/ErrnoError.h"
#include "platform/common/NativePath.h"
#include "platform/posix/PosixFile.h"

namespace pelk {
namespace {

// A leading dot counts as hidden, so ".", ".." and ".profile" are never reported as ordinary
// files.
bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool IsRegularAt(int dirfd, const char* name) {
  struct stat st;
  // fstatat with flag 0 follows links, so a link to a regular file counts as regular.
  return ::fstatat(dirfd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool FolderHoldsOrdinaryFile(const std::string& folder) {
  // An empty folder stands for the root, because "/" reaches here with its slash stripped.
  DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    // Names are resolved against the open directory's descriptor rather than by rebuilding the
    // folder path for each entry.
    found = !IsHiddenName(entry->d_name) && IsRegularAt(::dirfd(dir), entry->d_name);
  }
  ::closedir(dir);
  return found;
}

// Declared ahead because MoveOne and MoveFolderContent call each other.
void MoveOne(const std::filesystem::path& from, const std::filesystem::path& to);

std::vector<std::filesystem::path> NamesIn(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> names;
  // The error_code overloads keep iteration from throwing; the loop stops at the first error,
  // which is then thrown as ErrnoError.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename());
  }
  if (error) throw ErrnoError("List folder", folder.string(), error.value());
  return names;
}

// Only where to already has something is there anything to look at below.
std::string ObstacleBelow(const std::filesystem::path& from, const std::filesystem::path& to,
                          const std::string& relative) {
  for (const std::filesystem::path& name : NamesIn(from)) {
    // For example, relative "docs" and name "a.txt" give "docs/a.txt", the path that is reported.
    const std::string here = relative.empty() ? name.string() : relative + "/" + name.string();
    struct stat source;
    struct stat target;
    // Nothing at the target means this entry would simply be renamed, so it cannot block.
    if (::lstat((to / name).c_str(), &target) != 0) continue;
    if (::lstat((from / name).c_str(), &source) != 0) throw ErrnoError("Move", (from / name).string(), errno);
    if (S_ISDIR(source.st_mode)) {
      // A folder can only merge into a folder; a file or link there blocks it.
      if (!S_ISDIR(target.st_mode)) return here;
      if (std::string below = ObstacleBelow(from / name, to / name, here); !below.empty()) return below;
    } else if (S_ISDIR(target.st_mode) || S_ISLNK(target.st_mode)) {
      return here;
    }
  }
  // An empty result means nothing blocks the move.
  return {};
}

// Walks from with the file system's own calls rather than through the logic's
// paths, so that 50,000 entries cost one rename each and nothing else.
void MoveFolderContent(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const std::filesystem::path& name : NamesIn(from)) MoveOne(from / name, to / name);
}

void MoveOne(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat source;
  struct stat target;
  if (::lstat(from.c_str(), &source) != 0) throw ErrnoError("Move", from.string(), errno);
  // lstat sees a link at the target as a link, not as what it points to.
  const bool targetThere = ::lstat(to.c_str(), &target) == 0;
  if (S_ISDIR(source.st_mode) && targetThere) {
    // A link standing where a folder goes would carry the files elsewhere.
    if (!S_ISDIR(target.st_mode)) throw ErrnoError("Move folder to", to.string(), ENOTDIR);
    // Merges into the existing folder and then removes the source, which rmdir can do only once it
    // is empty.
    MoveFolderContent(from, to);
    if (::rmdir(from.c_str()) != 0) throw ErrnoError("Remove folder", from.string(), errno);
    return;
  }
  // Files, and folders with nothing at the target, move with one rename, which replaces an
  // existing file.
  if (::rename(from.c_str(), to.c_str()) != 0) throw ErrnoError("Move file to", to.string(), errno);
}

}  // namespace

FileSystem& FileSystem::Default() {
  static PosixFileSystem files;
  return files;
}

bool PosixFileSystem::OrdinaryFileExists(const std::string& path) {
  // NativePath would throw on a NUL; this check answers no instead.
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
  // Only the last component decides hiddenness: "a/.b" is hidden, but ".a/b" is not.
  return !IsHiddenName(name) && IsRegularAt(AT_FDCWD, native.c_str());
}

std::unique_ptr<LineReader> PosixFileSystem::OpenForReading(const std::string& path) {
  return MakeLineReader(std::make_unique<PosixFile>(path, O_RDONLY, "Open file for reading"));
}

std::unique_ptr<TextWriter> PosixFileSystem::CreateNewFile(const std::string& path) {
  // O_EXCL fails on an existing name, so nothing is overwritten.
  return MakeTextWriter(std::make_unique<PosixFile>(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, "Create file"));
}

std::unique_ptr<TextWriter> PosixFileSystem::OpenForAppending(const std::string& path) {
  return MakeTextWriter(
      std::make_unique<PosixFile>(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, "Open file for appending"));
}

void PosixFileSystem::CopyToNewFile(const std::string& from, const std::string& to) {
  PosixFile source(from, O_RDONLY, "Copy file from");
  // The source opens first, so a missing source throws before any target is created.
  PosixFile target(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, "Copy file to");
  CopyAllBytes(source, target);
}

void PosixFileSystem::CopyPermissions(const std::string& from, const std::string& to) {
  struct stat st;
  // A missing source, or one that is not a regular file (links included, since lstat is used),
  // leaves the target unchanged.
  if (::lstat(NativePath(from).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  // Only the 0777 bits are copied, so setuid, setgid and sticky bits are dropped.
  if (::chmod(NativePath(to).c_str(), st.st_mode & 0777) != 0) throw ErrnoError("Set permissions of", to, errno);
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

bool PosixFileSystem::IsSymbolicLink(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  struct stat st;
  return ::lstat(NativePath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

EntryKind PosixFileSystem::KindOf(const std::string& path) {
  struct stat st;
  // lstat reports a link as kLink rather than as its target. A NUL or a missing entry gives
  // kNothing.
  if (path.find('\0') != std::string::npos || ::lstat(NativePath(path).c_str(), &st) != 0) return EntryKind::kNothing;
  if (S_ISLNK(st.st_mode)) return EntryKind::kLink;
  return S_ISDIR(st.st_mode) ? EntryKind::kFolder : EntryKind::kFile;
}

std::uint64_t PosixFileSystem::FileSize(const std::string& path) {
  struct stat st;
  // stat follows links, so a link reports the size of its target.
  if (::stat(NativePath(path).c_str(), &st) != 0) throw ErrnoError("Read size of", path, errno);
  return static_cast<std::uint64_t>(st.st_size);
}

std::vector<std::string> PosixFileSystem::ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  // Returns bare names, in the order the directory yields them.
  for (const std::filesystem::path& name : NamesIn(NativePath(folder))) names.push_back(name.string());
  return names;
}

void PosixFileSystem::MakeFolder(const std::string& path) {
  // The process umask reduces 0777.
  if (::mkdir(NativePath(path).c_str(), 0777) != 0) throw ErrnoError("Create folder", path, errno);
}

void PosixFileSystem::RemoveTree(const std::string& path) {
  std::error_code error;
  // remove_all deletes links themselves rather than their targets, and a missing path is not an
  // error.
  std::filesystem::remove_all(NativePath(path), error);
  if (error) throw ErrnoError("Remove folder", path, error.value());
}

void PosixFileSystem::MoveInto(const std::string& from, const std::string& to) {
  MoveFolderContent(NativePath(from), NativePath(to));
}

std::string PosixFileSystem::FirstObstacle(const std::string& from, const std::string& to) {
  return ObstacleBelow(NativePath(from), NativePath(to), "");
}

std::uint64_t PosixFileSystem::FreeBytes(const std::string& folder) {
  struct statvfs st;
  if (::statvfs(NativePath(folder).c_str(), &st) != 0) throw ErrnoError("Read free space of", folder, errno);
  // f_bavail counts blocks open to unprivileged users, in units of f_frsize: 1000 blocks of 4096
  // bytes give 4,096,000.
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace pelk
