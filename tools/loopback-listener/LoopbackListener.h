#pragma once

#include <atomic>
#include <thread>

namespace httplib {
class Server;
}

namespace pelk::loopback {

// Serves a configured cpp-httplib server on 127.0.0.1 from a thread of its own.
// No other server can share the port while it listens.
class LoopbackListener {
 public:
  // Listens at port, or at one of the system's choosing for 0. Throws
  // std::runtime_error naming the address and the reason when the port cannot
  // be had.
  LoopbackListener(httplib::Server& server, int port);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int port() const { return port_; }

  // Takes no more connections and returns once every connection has ended. A
  // connection that is waiting for its first request ends within a second;
  // routes that wait must end theirs themselves.
  void Stop();

 private:
  httplib::Server& server_;
  int port_ = 0;
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace pelk::loopback
