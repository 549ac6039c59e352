#pragma once

#include <functional>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Flag.h"

namespace pelk::modVarious {

// Works through the file list at listPath once, top to bottom. Each non-empty
// line names a path relative to app ({App}, no trailing backslash) with a
// leading backslash. A line ending in a backslash names a folder, which is
// removed when no ordinary file lies directly in it, otherwise left in place,
// and skipped when it does not exist (so an interrupted walk can be done
// again); any other line names a file, which is deleted when it exists as an
// ordinary file. Lines end at CR LF or a lone CR (see LineReader). After the
// last line the list itself is deleted.
//
// Because the list comes from a downloaded package, an entry that could name
// something outside app (no leading backslash, or a ".." part between
// backslashes or slashes) is not acted on, and neither is an entry naming a
// file that is not the add-on's (see ProtectedFiles.h).
//
// Returns True (-1) when the whole list was worked through and no entry was
// left standing: no listed folder still held an ordinary file and no entry
// was refused. Returns False when the list is not an ordinary file (nothing
// is touched), when a folder or refused entry stayed (the walk goes on), or
// when a file operation failed: the walk stops there, what was deleted stays
// deleted and the list is kept. Never throws RuntimeError.
//
// afterEachEntry runs after every entry acted on or skipped, so that a long
// list leaves room for the window to stay painted.
Flag DeleteListedFiles(FileSystem& files, const std::string& app, const std::string& listPath,
                       const std::function<void()>& afterEachEntry);
Flag DeleteListedFiles(FileSystem& files, const std::string& app, const std::string& listPath);

}  // namespace pelk::modVarious
