#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace pelk::modFile {

// Returns the first line of the text file at path, without its line end (CR
// LF or a lone CR). Returns the empty text when the file is missing, cannot
// be read or holds no line at all. Never throws.
std::string ReadFirstLine(FileSystem& files, const std::string& path);

}  // namespace pelk::modFile
