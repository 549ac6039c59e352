#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform/Flag.h"

namespace pelk::modFile {

// Deletes the ordinary file at filePath when its lines hold nothing but
// blanks (character 32): an empty file, empty lines and lines of blanks count
// as blank; a tab, a lone LF (which stays in its line) or any other character
// keeps the file. Returns True (-1) when it deleted the file, False when the
// file is kept or is not an ordinary file. Throws RuntimeError when the file
// cannot be read or deleted; the file then stays.
Flag DeleteFileIfBlank(FileSystem& files, const std::string& filePath);

}  // namespace pelk::modFile
