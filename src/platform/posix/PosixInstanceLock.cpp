#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/InstanceLock.h"

namespace pelk {
namespace {

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (runtime != nullptr && *runtime == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
    return runtime;
  }
  return "/tmp";
}

// The same folder reached through a link or a relative path gives the same
// lock.
std::string CanonicalFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  return ::realpath(folder.empty() ? "/" : folder.c_str(), resolved) != nullptr ? resolved : folder;
}

class FlockInstanceLock : public InstanceLock {
 public:
  explicit FlockInstanceLock(int fd) : fd_(fd) {}
  ~FlockInstanceLock() override {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& appFolder) {
  char name[64];
  std::snprintf(name, sizeof name, "/pelk-launcher-%016llx.lock",
                static_cast<unsigned long long>(Fnv1a(CanonicalFolder(appFolder))));
  const std::string path = LockFolder() + name;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // Without a lock file no other launcher can be seen either; refusing to
  // start would only lock the user out.
  if (fd < 0) return std::make_unique<FlockInstanceLock>(-1);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FlockInstanceLock>(fd);
}

}  // namespace pelk
