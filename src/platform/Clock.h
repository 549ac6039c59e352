#pragma once

namespace pelk {

struct LocalTime {
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;
};

// The current local time of day.
class Clock {
 public:
  virtual ~Clock() = default;
  static Clock& Default();
  virtual LocalTime Now() = 0;
};

}  // namespace pelk
