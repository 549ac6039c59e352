#pragma once

namespace pelk {

// Blocks the calling thread for a while. Behind an interface so that tests
// can record a pause instead of waiting it out.
class Pause {
 public:
  virtual ~Pause() = default;
  static Pause& Default();
  virtual void Sleep(int milliseconds) = 0;
};

}  // namespace pelk
