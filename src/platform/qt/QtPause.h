#pragma once

#include "platform/Pause.h"

namespace pelk {

// A pause that keeps the program's windows painted while it lasts; the
// clicks and keys made meanwhile are dropped.
class QtPause : public Pause {
 public:
  void Sleep(int milliseconds) override;
};

}  // namespace pelk
