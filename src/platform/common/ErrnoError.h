#pragma once

#include <string_view>

#include "platform/RuntimeError.h"

namespace pelk {

// Turns an errno value into the launcher's RuntimeError. This is the only
// place that maps errno numbers; the description reads
// "<operation> '<path>': <system message>".
RuntimeError ErrnoError(std::string_view operation, std::string_view path, int errnum);

}  // namespace pelk
