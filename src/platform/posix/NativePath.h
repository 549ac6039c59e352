#pragma once

#include <string>

namespace pelk {

// The logic's path with its backslashes turned into this system's slashes.
// Throws RuntimeError kBadFileName for a path holding a NUL character, which
// the system would silently cut short and so name another file.
std::string NativePath(const std::string& path);

}  // namespace pelk
