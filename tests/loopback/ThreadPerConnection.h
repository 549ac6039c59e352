#pragma once

#include <atomic>
#include <functional>
#include <httplib.h>
#include <memory>
#include <thread>
#include <vector>

namespace pelk::loopback {

// Serves every connection on a thread of its own, so that any number of
// routes can hold their connections at once. Used by the accepting thread only.
class ThreadPerConnection : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> serve) override;
  // Returns once every connection has been served.
  void shutdown() override;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  void JoinFinishedWorkers();

  std::vector<Worker> workers_;
};

}  // namespace pelk::loopback
