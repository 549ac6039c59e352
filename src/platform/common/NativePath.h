#pragma once

#include <string>

namespace pelk {

// The logic's path (UTF-8, backslashes between its parts) as this system
// names files: with slashes on POSIX, unchanged on Windows, where the API
// layer turns UTF-8 into UTF-16. Throws RuntimeError kBadFileName for a path holding a NUL character, which
// the system would silently cut short and so name another file.
std::string NativePath(const std::string& path);

}  // namespace pelk
