#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/PublishingFiles.h"

namespace pelk::publish {

// The release notes the launcher shows in its update question: plain text of
// at most this many bytes.
inline constexpr std::size_t kMaxNotesBytes = 64 * 1024;
// The largest terms or documentation page published.
inline constexpr std::size_t kMaxPageBytes = 16 * 1024 * 1024;

// A file published beside the package as it is: its name in the repository
// and its bytes.
struct RepositoryPage {
  std::string name;
  std::string bytes;
};

// The files given for notes.txt, terms.html and index.html (an empty path:
// not given), read and checked before anything is published. Throws
// RuntimeError kPublishRefused naming the file when it is missing, larger
// than its limit, or, for the notes, not plain text (a NUL or a control
// character other than tab, CR and LF); other failures throw as reading
// does.
std::vector<RepositoryPage> ReadRepositoryPages(PublishingFiles& files, const std::string& notesPath,
                                                const std::string& termsPath, const std::string& docsPath);

}  // namespace pelk::publish
