#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Flag.h"

namespace pelk::modVarious {

// Works through the file list at listPath once, top to bottom. Each non-empty
// line names a path relative to app ({App}, no trailing backslash) with a
// leading backslash. A line ending in a backslash names a folder, which is
// removed when it is empty, otherwise left in place, and skipped when it
// does not exist (so an interrupted walk can be done again); any other line
// names a file, which is deleted when it exists as an ordinary file. Lines
// end at CR LF or a lone CR (see LineReader). After the last line the list
// itself is deleted.
//
// Because the list comes from a downloaded package, an entry that could name
// something outside app (no leading backslash, or a ".." part between
// backslashes or slashes) is not acted on, and neither is an entry naming a
// file that is not the add-on's (see ProtectedFiles.h). A folder line is
// kept, and the walk goes on, when the folder still holds anything at all
// (what the add-on did not install: a hidden file, a user's sub-folder) or
// when something other than a folder stands under its name.
//
// Returns True (-1) when the whole list was worked through and no entry was
// left standing. Returns False when the list is not an ordinary file (nothing
// is touched), when a folder was kept or an entry refused (the walk goes
// on), or when a file operation failed: the walk stops there, what was
// deleted stays deleted and the list is kept. Never throws RuntimeError.
//
// afterEachEntry runs after every entry acted on or skipped, so that a long
// list leaves room for the window to stay painted. When kept is given, the
// folder lines that were kept are added to it, as written in the list.
Flag DeleteListedFiles(FileSystem& files, const std::string& app, const std::string& listPath,
                       const std::function<void()>& afterEachEntry, std::vector<std::string>* kept);
Flag DeleteListedFiles(FileSystem& files, const std::string& app, const std::string& listPath);

}  // namespace pelk::modVarious
