#pragma once

#include <string>
#include <string_view>

namespace pelk {

// The program keeps text in UTF-8; the Win32 API takes UTF-16. Bytes that
// are not UTF-8 become U+FFFD, as Windows converts them.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace pelk
