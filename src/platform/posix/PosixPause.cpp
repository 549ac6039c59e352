/*
 * Supplies the default Pause, which blocks the calling thread for the given number of
 * milliseconds.
 */
#include <chrono>
#include <thread>

#include "platform/Pause.h"

namespace pelk {
namespace {

class ThreadPause : public Pause {
 public:
  void Sleep(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

}  // namespace

Pause& Pause::Default() {
  static ThreadPause pause;
  return pause;
}

}  // namespace pelk
