/*
 * Provides the process-wide Clock as one static instance that reads the local wall time through
 * GetLocalTime.
 */
#include <windows.h>

#include "platform/Clock.h"

namespace pelk {
namespace {

class WinClock : public Clock {
 public:
  LocalTime Now() override {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wYear, now.wMonth, now.wDay};
  }
};

}  // namespace

Clock& Clock::Default() {
  static WinClock clock;
  return clock;
}

}  // namespace pelk
