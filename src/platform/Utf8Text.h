#pragma once

#include <string>
#include <string_view>

namespace pelk {

// True when text is well-formed UTF-8: every sequence complete, in its
// shortest form, no surrogate and nothing above U+10FFFF. ASCII is.
bool IsValidUtf8(std::string_view text);

// text as it can be shown: each byte that is not part of a well-formed
// sequence written as "\xNN", the rest unchanged, so that names that are
// not UTF-8 stay apart in a message.
std::string PrintableUtf8(std::string_view text);

}  // namespace pelk
