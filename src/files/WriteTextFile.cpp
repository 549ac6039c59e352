/*
 * Writes the one line through ReplaceTextFile, so the file is replaced by renaming a temporary
 * file.
 */
#include "files/WriteTextFile.h"

#include "files/ReplaceTextFile.h"

namespace pelk::modFile {

void WriteTextFile(FileSystem& files, const std::string& lineText, const std::string& filePath) {
  ReplaceTextFile(files, filePath, [&](TextWriter& out) { out.WriteLine(lineText); });
}

}  // namespace pelk::modFile
