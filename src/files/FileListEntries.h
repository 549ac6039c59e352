#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace pelk::modVarious {

// The non-empty lines of the file list at listPath, in order (see
// DeleteListedFiles.h for the format). Throws RuntimeError when the list
// cannot be read.
std::vector<std::string> ReadFileList(FileSystem& files, const std::string& listPath);

// Whether the launcher may act on a file-list entry: it names a path inside
// {App} (a leading backslash and no ".." part between backslashes or
// slashes) and no file that is never the add-on's (see ProtectedFiles.h).
// The list comes from a downloaded package and is joined to {App} unchanged,
// so anything else could reach files anywhere the launcher may write.
bool IsAddonEntry(std::string_view entry);

}  // namespace pelk::modVarious
