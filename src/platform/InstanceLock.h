#pragma once

#include <memory>
#include <string>

namespace pelk {

// The lock file's name inside the application folder. A hidden name, so the
// existence test never counts it as an ordinary file.
inline constexpr char kInstanceLockName[] = ".pelk-launcher.lock";

// Held for as long as a launcher works on one application folder.
class InstanceLock {
 public:
  virtual ~InstanceLock() = default;

  // Returns the lock for appFolder, or nullptr when another launcher holds
  // it. The lock lives in appFolder itself, so only those who may change the
  // installation can create it, and every user's launcher on that folder
  // sees it. When it cannot be had at all (a folder the user may not write)
  // the launcher still starts, with a lock that holds() nothing. The lock is
  // released when the returned object is destroyed or the process ends,
  // however it ends.
  static std::unique_ptr<InstanceLock> TryAcquire(const std::string& appFolder);

  // True when this launcher really holds the folder's lock.
  virtual bool held() const = 0;
};

}  // namespace pelk
