#pragma once

#include <memory>
#include <string>

namespace pelk {

// Held for as long as a launcher works on one application folder.
class InstanceLock {
 public:
  virtual ~InstanceLock() = default;

  // Returns the lock for appFolder, or nullptr when another launcher holds
  // it. The lock is released when the returned object is destroyed or the
  // process ends, however it ends.
  static std::unique_ptr<InstanceLock> TryAcquire(const std::string& appFolder);
};

}  // namespace pelk
