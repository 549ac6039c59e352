#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace pelk::modVarious {

// The load line makes AutoCAD load the add-on's loader from its start-up
// script supportFolder + "acad.lsp". For product "Pelk" it reads
// (load "Pelk.lsp ") with the blank before the closing quote. The script
// holds it where it stands exactly, in this case, as AutoLISP code: a copy
// inside a comment (";" to the end of the line, ";|" to "|;" over lines) or
// inside a string loads nothing and does not count. Both functions take
// supportFolder with its trailing backslash and throw RuntimeError when a
// file operation fails.

// The start-up script's backup during a removal: this name, or this name and
// a unique suffix.
inline constexpr char kBackupName[] = "acad.lsp_BACKUP";

// Makes sure the script holds the load line. A missing script is created
// holding the load line and CR LF; a script without it gets the load line and
// CR LF appended, on a line of its own; a script that holds it is not
// written. The script is written beside and renamed over (see
// ReplaceTextFile.h), so a failure leaves it byte for byte as it was.
void RegisterLoadLine(FileSystem& files, const std::string& supportFolder, const std::string& product);

// Takes every copy of the load line that is code out of every line of the
// script, keeping the rest of each line and every comment as it is; every
// line of the rewritten script ends with CR LF. A missing script, or one
// without the load line as code, is left alone and no backup is made.
// Otherwise the script is first copied to a new backup, supportFolder +
// kBackupName + a unique suffix, and then replaced with the rewritten text in
// one step; the backup is deleted at the end. On failure the script is left
// as it was (or, when only deleting the backup failed, rewritten) and the
// backup may remain.
void UnregisterLoadLine(FileSystem& files, const std::string& supportFolder, const std::string& product);

}  // namespace pelk::modVarious
