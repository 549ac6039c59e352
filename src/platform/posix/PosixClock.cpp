/*
 * Supplies the default Clock, which reads the wall-clock time in the local time zone.
 */
#include <ctime>

#include "platform/Clock.h"

namespace pelk {
namespace {

class PosixClock : public Clock {
 public:
  LocalTime Now() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm counts years from 1900 and months from zero, so both are shifted.
    return {local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  }
};

}  // namespace

Clock& Clock::Default() {
  static PosixClock clock;
  return clock;
}

}  // namespace pelk
