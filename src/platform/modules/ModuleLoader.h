#pragma once

#include <string>

namespace pelk {

// Loads the module moduleFile from the executable's folder, for the rest of
// the run, and returns its function named function. Throws RuntimeError
// err::kCannotCreateObject, "Load module '<path>': <system message>", when
// either cannot be had.
void* LoadModuleFunction(const std::string& moduleFile, const char* function);

}  // namespace pelk
