/*
 * Serves as the program's default Pause, sleeping the calling thread through the system's Sleep.
 */
#include <windows.h>

#include "platform/Pause.h"

namespace pelk {
namespace {

class WinPause : public Pause {
 public:
  // A zero or negative wait becomes Sleep(0).
  void Sleep(int milliseconds) override { ::Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0); }
};

}  // namespace

Pause& Pause::Default() {
  static WinPause pause;
  return pause;
}

}  // namespace pelk
