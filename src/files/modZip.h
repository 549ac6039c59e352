#pragma once

#include <string>

#include "platform/Pause.h"
#include "platform/ZipExtractor.h"

namespace pelk::modZip {

// Unpacks the ZIP archive at archivePath into targetFolder (a trailing
// backslash is fine), merging with existing folders and replacing existing
// files, then pauses for one second. Does nothing, and does not pause, when
// either text is empty. An archivePath whose last four characters are not
// ".zip" in any mix of capitals gets ".ZIP" appended, in the caller's text
// too, before it is opened.
//
// Throws RuntimeError, without the pause and before anything is written, when
// the archive is missing or no ZIP archive or the target folder cannot be
// opened (err::kObjectNotSet), or when an entry would land outside the target
// or is a symbolic link (err::kUnsafeArchive). A damaged entry
// (err::kDamagedArchive) or a file or folder that cannot be written throws
// too, after the entries before it have been written; a file whose entry
// failed keeps its previous content. progress hears of every entry written.
void ExtractArchive(ZipExtractor& zip, Pause& pause, std::string& archivePath,
                    const std::string& targetFolder, const EntryProgress& progress);

}  // namespace pelk::modZip
