#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/ErrorNumbers.h"
#include "platform/ProcessTable.h"
#include "platform/common/ErrnoError.h"

namespace pelk {
namespace {

// The kernel keeps at most this many characters of a process's name.
constexpr std::size_t kShortNameLength = 15;

std::string ReadSmallFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[4096];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The kernel's short name of a live process, from its stat line
// "pid (name) state ...". An ended process that waits to be reaped counts as
// gone, so it gets the empty name.
std::string ShortName(const std::string& procDir) {
  const std::string stat = ReadSmallFile(procDir + "/stat");
  const std::size_t open = stat.find('(');
  const std::size_t close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 2 >= stat.size()) return {};
  const char state = stat[close + 2];
  if (state == 'Z' || state == 'X') return {};
  return stat.substr(open + 1, close - open - 1);
}

// The name the process was started under. The kernel's short name is cut at
// 15 characters; a cut name is completed from the program path the process
// was started with (argv[0]), or else from its executable, when that path's
// file name begins with the short name.
std::string ImageName(const std::string& procDir) {
  std::string name = ShortName(procDir);
  if (name.size() < kShortNameLength) return name;

  const std::string cmdline = ReadSmallFile(procDir + "/cmdline");
  const std::string argv0 = BaseName(cmdline.substr(0, cmdline.find('\0')));
  if (argv0.starts_with(name)) return argv0;

  char target[4096];
  const ssize_t length = ::readlink((procDir + "/exe").c_str(), target, sizeof target - 1);
  if (length > 0) {
    std::string exe = BaseName(std::string(target, static_cast<std::size_t>(length)));
    if (exe.starts_with(name)) return exe;
  }
  return name;
}

bool IsProcessFolder(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name) {
    if (*name < '0' || *name > '9') return false;
  }
  return true;
}

class LinuxProcessTable : public ProcessTable {
 public:
  bool FindImageName(const std::function<bool(const std::string&)>& visit) override {
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
      const RuntimeError error = ErrnoError("Read process table", "/proc", errno);
      throw RuntimeError(err::kProcessQuery, error.description());
    }
    bool found = false;
    while (!found) {
      const dirent* entry = ::readdir(proc);
      if (entry == nullptr) break;
      if (!IsProcessFolder(entry->d_name)) continue;
      // A process that ended since the folder was listed has no name left.
      const std::string name = ImageName(std::string("/proc/") + entry->d_name);
      found = !name.empty() && visit(name);
    }
    ::closedir(proc);
    return found;
  }
};

}  // namespace

ProcessTable& ProcessTable::Default() {
  static LinuxProcessTable table;
  return table;
}

}  // namespace pelk
