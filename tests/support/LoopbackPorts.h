#pragma once

#include <cstdint>

namespace pelk::test {

// A port on 127.0.0.1 that nothing listens on: connections are refused.
int ClosedLoopbackPort();

// A port on 127.0.0.1 whose queue of waiting connections is full, so that a
// further connection attempt neither succeeds nor is refused: it waits until
// the client's connect time-out. Closed when destroyed.
class FullBacklogListener {
 public:
  FullBacklogListener();
  ~FullBacklogListener();
  FullBacklogListener(const FullBacklogListener&) = delete;
  FullBacklogListener& operator=(const FullBacklogListener&) = delete;

  int port() const { return port_; }

 private:
  // The system's socket descriptors or handles.
  std::intptr_t listener_ = -1;
  int port_ = 0;
  std::intptr_t filler_ = -1;
};

}  // namespace pelk::test
