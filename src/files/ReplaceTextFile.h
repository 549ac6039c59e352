#pragma once

#include <functional>
#include <string>

#include "platform/FileSystem.h"

namespace pelk::modFile {

// Gives the text file at path new content in one step: fill writes the whole
// new text to a temporary file beside it (path + "_NEW"), which then replaces
// path by a rename, so path is never missing or half-written. On failure
// throws the RuntimeError of the failing step (or whatever fill throws),
// leaves path as it was and removes the temporary file.
void ReplaceTextFile(FileSystem& files, const std::string& path,
                     const std::function<void(TextWriter& out)>& fill);

}  // namespace pelk::modFile
