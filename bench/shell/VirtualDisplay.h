#pragma once

#include <string>
#include <sys/types.h>

namespace pelk::bench {

// An X server of its own (Xvfb) for the length of a benchmark, so that the
// programs measured run on Qt's xcb platform as on a user's desktop. Empty
// when Xvfb cannot be started.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool running() const { return pid_ > 0; }
  // ":N", what DISPLAY must hold.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace pelk::bench
