#pragma once

#include <string>

namespace pelk {

// The folder that holds the running executable, without a trailing separator.
std::string ApplicationFolder();

}  // namespace pelk
