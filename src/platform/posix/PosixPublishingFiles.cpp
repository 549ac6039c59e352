// PublishingFiles::Default(): the publishing tool's file work on POSIX.
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PublishingFiles.h"
#include "platform/common/ErrnoError.h"
#include "platform/posix/PosixFile.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

// The status is taken without following links. Anything other than a file, folder or link becomes
// kOther.
TreeEntry::Kind KindOf(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::regular: return TreeEntry::Kind::kFile;
    case fs::file_type::directory: return TreeEntry::Kind::kFolder;
    case fs::file_type::symlink: return TreeEntry::Kind::kLink;
    default: return TreeEntry::Kind::kOther;
  }
}

// Makes the bytes durable before a rename publishes them.
void SyncAndClose(PosixFile& file) {
  // A failed fsync throws before Close runs, so the PosixFile destructor closes the descriptor.
  if (::fsync(file.descriptor()) != 0) throw ErrnoError("Write file", file.path(), errno);
  file.Close();
}

class PosixPublishingFiles : public PublishingFiles {
 public:
  // Walks the tree depth-first without following folder links. Each path is relative to folder
  // with forward slashes, so "site/a/b.txt" under "site" becomes "a/b.txt".
  std::vector<TreeEntry> ListTree(const std::string& folder) override {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error);
    if (error) throw ErrnoError("List folder", folder, error.value());
    std::vector<TreeEntry> entries;
    // increment reports failures through error, which is checked at the top of the next pass and
    // after the loop.
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
      if (error) throw ErrnoError("List folder", folder, error.value());
      const fs::file_status status = walk->symlink_status();
      TreeEntry entry{walk->path().lexically_relative(folder).generic_string(), KindOf(status), 0};
      // Sizes are read only for regular files; other entries keep zero.
      if (entry.kind == TreeEntry::Kind::kFile) entry.bytes = walk->file_size();
      entries.push_back(std::move(entry));
    }
    if (error) throw ErrnoError("List folder", folder, error.value());
    return entries;
  }

  bool IsFolder(const std::string& path) override {
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }

  void MakeFolders(const std::string& path, unsigned mode) override {
    fs::path made;
    // Creates each prefix in turn: "a/b/c" tries "a", then "a/b", then "a/b/c".
    for (const fs::path& part : fs::path(path)) {
      made /= part;
      // An existing folder is accepted; an existing entry of another kind is reported as ENOTDIR.
      if (::mkdir(made.c_str(), mode) == 0 || (errno == EEXIST && IsFolder(made.string()))) continue;
      throw ErrnoError("Create folder", made.string(), errno == EEXIST ? ENOTDIR : errno);
    }
  }

  std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes) override {
    // A missing path gives nullopt rather than an error.
    if (!Exists(path)) return std::nullopt;
    PosixFile file(path, O_RDONLY, "Open file");
    std::string bytes;
    char piece[4096];
    while (const std::size_t got = file.Read(piece, sizeof piece)) {
      bytes.append(piece, got);
      // The size is checked after each piece of up to 4096 bytes, so up to one piece past maxBytes
      // is read before EFBIG is thrown.
      if (bytes.size() > maxBytes) throw ErrnoError("Read file", path, EFBIG);
    }
    return bytes;
  }

  void CreateNewFile(const std::string& path, std::string_view bytes, unsigned mode) override {
    // O_EXCL fails if anything is at the path; the umask reduces mode.
    PosixFile file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, "Create file", mode);
    try {
      file.WriteAll(bytes);
      SyncAndClose(file);
    } catch (...) {
      ::unlink(path.c_str());
      throw;
    }
  }

  std::string CreateTemporaryBeside(const std::string& finalPath) override {
    static std::atomic<unsigned> counter{0};
    const fs::path final(finalPath);
    for (;;) {
      // A hidden name in the same folder keeps a later rename on one file system: "out/index.html"
      // gets "out/.index.html.<pid>-<n>.tmp".
      const std::string temp = (final.parent_path() / ("." + final.filename().string() + "." +
                                                       std::to_string(::getpid()) + "-" +
                                                       std::to_string(counter++) + ".tmp"))
                                   .string();
      // An empty file is created to reserve the name; on EEXIST the next counter value is tried.
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd >= 0) {
        ::close(fd);
        return temp;
      }
      if (errno != EEXIST) throw ErrnoError("Create file", temp, errno);
    }
  }

  void WriteFile(const std::string& path, std::string_view bytes) override {
    // No O_CREAT: the file must exist. O_TRUNC drops its old bytes first.
    PosixFile file(path, O_WRONLY | O_TRUNC | O_NOFOLLOW, "Open file");
    file.WriteAll(bytes);
    SyncAndClose(file);
  }

  void Link(const std::string& existing, const std::string& newName) override {
    // A hard link: both names then refer to the same file, and the call fails if newName exists.
    if (::link(existing.c_str(), newName.c_str()) != 0) throw ErrnoError("Link file", existing, errno);
  }

  void Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) throw ErrnoError("Rename file", from + "' to '" + to, errno);
  }

  void Remove(const std::string& path) override {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw ErrnoError("Delete file", path, errno);
  }

  bool Exists(const std::string& path) override {
    struct stat info {};
    // lstat makes a dangling link count as existing.
    return ::lstat(path.c_str(), &info) == 0;
  }

  std::uint64_t FileSize(const std::string& path) override {
    struct stat info {};
    // stat follows links, so a link reports the size of its target.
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
