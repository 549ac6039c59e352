#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ZipExtractor.h"

namespace pelk {

// Checks a package's file list, list, against the package's own entries
// before anything is unpacked, so that the list can delete only what the
// package installs. Lines end at CR LF or a lone CR, as the removal reads
// them; empty lines are skipped. Every other line must name, after a leading
// backslash, a file entry of the package or, ending in a backslash, a folder
// the package has (a folder entry, or a folder that entries lie in); names
// are compared as the file system compares them (SameFileName). No line may
// name a file that is not the add-on's (ProtectedFiles.h). Returns what is
// wrong, naming the first line that fails, or the empty text. entries must
// have passed the package check's entry checks.
std::string FileListProblem(std::string_view list, const std::vector<ArchiveEntry>& entries);

}  // namespace pelk
