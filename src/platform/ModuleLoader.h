#pragma once

#include <string>

namespace pelk {

// Loads the module moduleFile from the executable's folder, for the rest of
// the run, and returns its function named function. Returns nullptr and
// stores in *failure what went wrong (naming the module's path) when either
// cannot be had.
void* FindModuleFunction(const std::string& moduleFile, const char* function, std::string* failure);

}  // namespace pelk
