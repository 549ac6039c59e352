#pragma once

#include <string>
#include <vector>

#include "shell/BenchProcess.h"

struct xcb_connection_t;

namespace pelk::bench {

// Watches an X display from outside the programs measured: told of every
// top-level window mapped on it (SubstructureNotify on the root window), as
// a window manager is. Not connected when the display cannot be opened.
class MapWatch {
 public:
  explicit MapWatch(const std::string& display);
  ~MapWatch();
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;

  bool connected() const { return connection_ != nullptr; }

  // Waits up to timeoutMs for a top-level window titled title to be mapped;
  // returns whether one was. Windows mapped before the call are not counted.
  bool WaitForMapped(const std::string& title, int timeoutMs);

 private:
  bool Titled(unsigned window, const std::string& title);

  xcb_connection_t* connection_ = nullptr;
  unsigned root_ = 0;
};

// Starts program with arguments on the watched display and measures it from
// outside: the time from its start to the mapping of its window titled title,
// and its peak resident memory up to then (VmHWM), read just before it is
// ended. Throws std::runtime_error when it cannot be started, ends before its
// window is mapped, or maps none within ten seconds.
RunFigures RunUntilMapped(MapWatch& watch, const std::string& title, const std::string& program,
                          const std::vector<std::string>& arguments);

}  // namespace pelk::bench
