#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace pelk::modFile {

// Creates the text file at filePath, or replaces it, so that it holds
// lineText followed by CR LF. The folder must exist. Throws RuntimeError when
// the file cannot be written; the file at filePath is then as it was before
// (missing, or with its old content).
void WriteTextFile(FileSystem& files, const std::string& lineText, const std::string& filePath);

}  // namespace pelk::modFile
