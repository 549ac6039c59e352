#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/RuntimeError.h"

namespace pelk {

// The only place that maps Win32 error codes (GetLastError). The
// description reads "<operation> '<path>': <system message>", as ErrnoError's.
RuntimeError WindowsError(std::string_view operation, std::string_view path, std::uint32_t error);

// The errno value that stands for a Win32 error where the program reports
// errno values (staged files, download codes), so that those mean the same
// on every system.
int ErrnoForWindowsError(std::uint32_t error);

// The system's own text for a Win32 error, without its closing line break.
std::string WindowsErrorText(std::uint32_t error);

}  // namespace pelk
