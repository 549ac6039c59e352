#pragma once

namespace pelk {

struct LocalTime {
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;
  int year = 0;  // e.g. 2026
  int month = 0;  // 1 to 12
  int day = 0;  // 1 to 31
};

// The current local date and time of day.
class Clock {
 public:
  virtual ~Clock() = default;
  static Clock& Default();
  virtual LocalTime Now() = 0;
};

}  // namespace pelk
