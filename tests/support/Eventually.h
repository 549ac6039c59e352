#pragma once

#include <chrono>
#include <thread>

namespace pelk::test {

// Asks done until it answers true or timeout has passed, and returns its last
// answer: for what a started program does in its own time. The window tests
// have QTRY_VERIFY for this.
template <typename Done>
bool Eventually(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace pelk::test
