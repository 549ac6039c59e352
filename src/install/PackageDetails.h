#pragma once

#include <string>

#include "core/LauncherContext.h"

namespace pelk {

// The most of {Repo}/notes.txt the question shows, and fetches: its first
// lines, each cut to a width, from the first bytes of the file.
inline constexpr std::size_t kShownNoteLines = 8;
inline constexpr std::size_t kShownNoteLineChars = 100;
inline constexpr std::size_t kFetchedNoteBytes = 1024;

// What the install and update questions add below their text, read from the
// server: an empty line and "Download: " with the size of {Repo}/Pelk.zip
// that the server announces ("size unknown" when it announces none), and,
// when {Repo}/notes.txt is there, an empty line, "What is new:" and the
// first lines of it. The notes are the server's text: only printable
// characters are kept, and "..." says that more was left out. Never throws.
std::string PackageDetails(LauncherContext& ctx);

// The lines of notes (LF or CR LF between them) as the question shows them,
// without a line break at the end; the empty text for notes without a
// printable character. cutShort says that notes are only the start of the
// file, so that its last line may be incomplete.
std::string ShownNotes(const std::string& notes, bool cutShort);

}  // namespace pelk
