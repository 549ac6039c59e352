#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/InstanceLock.h"

namespace pelk {
namespace {

class FlockInstanceLock : public InstanceLock {
 public:
  explicit FlockInstanceLock(int fd) : fd_(fd) {}
  ~FlockInstanceLock() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool held() const override { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& appFolder) {
  const std::string path = appFolder + "/" + kInstanceLockName;
  // Created readable by its owner only: a user who may only read the folder
  // can neither create the lock nor open it to hold it.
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
