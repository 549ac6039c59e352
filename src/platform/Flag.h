#pragma once

#include <cstdint>

namespace pelk {

// The launcher's yes/no values: 16-bit, true is -1 and false is 0. A flag is
// "True" only when it equals kTrue exactly; other non-zero values are not.
using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

inline constexpr Flag ToFlag(bool value) { return value ? kTrue : kFalse; }

}  // namespace pelk
