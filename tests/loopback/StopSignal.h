#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pelk::loopback {

// Lets the routes of a server wait in a way that the server's stop ends at once.
class StopSignal {
 public:
  void Raise() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      raised_ = true;
    }
    changed_.notify_all();
  }

  bool raised() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return raised_;
  }

  // Waits for length; false when the signal was raised first.
  bool WaitFor(std::chrono::milliseconds length) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return !changed_.wait_for(lock, length, [this] { return raised_; });
  }

  // Returns once the signal is raised.
  void Wait() const {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return raised_; });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool raised_ = false;
};

}  // namespace pelk::loopback
