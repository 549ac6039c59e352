#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelk::publish {

// Why Windows would refuse name as a file or folder name (one part of a
// path, not empty), or nothing when it takes it: a character it reserves or
// a control character, a trailing blank or dot, a device name such as CON or
// LPT1 (with any extension), or more than 255 characters.
std::optional<std::string> WhyWindowsRefuses(std::string_view name);

}  // namespace pelk::publish
