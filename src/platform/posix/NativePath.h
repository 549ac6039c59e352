#pragma once

#include <string>

namespace pelk {

// The logic's path with its backslashes turned into this system's slashes.
std::string NativePath(const std::string& path);

}  // namespace pelk
