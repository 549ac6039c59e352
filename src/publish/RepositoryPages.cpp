/*
 * Reads the optional release notes, terms page and documentation page, each under its own size
 * limit. Each is paired with the name it is published under, in the order notes, terms, docs. Only
 * the notes are also checked for control characters.
 */
#include "publish/RepositoryPages.h"

#include <algorithm>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk::publish {
namespace {

bool IsPlainText(const std::string& bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes 0x80 and above pass, so UTF-8 text is accepted. DEL and C0 controls other than tab, CR
    // and LF are refused.
    return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f;
  });
}

// ReadSmallFile throws for a longer file with the system's words; the
// refusal says what the limit is.
std::string ReadBounded(PublishingFiles& files, const std::string& path, std::size_t maxBytes,
                        const std::string& what) {
  const std::string operation = "Read " + what + " '" + path + "'";
  // These checks come before reading so that the refusal can name the limit. A missing file skips
  // the size check and is reported when ReadSmallFile returns nothing.
  if (files.IsFolder(path)) throw RuntimeError(err::kPublishRefused, operation + ": it is a folder");
  if (files.Exists(path) && files.FileSize(path) > maxBytes) {
    // maxBytes / 1024 gives 64 KiB for the notes and 16384 KiB for the pages.
    throw RuntimeError(err::kPublishRefused,
                       operation + ": it is larger than " + std::to_string(maxBytes / 1024) + " KiB");
  }
  const std::optional<std::string> bytes = files.ReadSmallFile(path, maxBytes);
  if (!bytes) throw RuntimeError(err::kPublishRefused, operation + ": it does not exist");
  return *bytes;
}

}  // namespace

std::vector<RepositoryPage> ReadRepositoryPages(PublishingFiles& files, const std::string& notesPath,
                                                const std::string& termsPath, const std::string& docsPath) {
  std::vector<RepositoryPage> pages;
  if (!notesPath.empty()) {
    std::string notes = ReadBounded(files, notesPath, kMaxNotesBytes, "release notes");
    if (!IsPlainText(notes)) {
      throw RuntimeError(err::kPublishRefused, "Read release notes '" + notesPath +
                                                   "': it is not plain text (it holds control characters)");
    }
    pages.push_back({"notes.txt", std::move(notes)});
  }
  if (!termsPath.empty()) pages.push_back({"terms.html", ReadBounded(files, termsPath, kMaxPageBytes, "terms page")});
  if (!docsPath.empty()) {
    pages.push_back({"index.html", ReadBounded(files, docsPath, kMaxPageBytes, "documentation page")});
  }
  return pages;
}

}  // namespace pelk::publish
