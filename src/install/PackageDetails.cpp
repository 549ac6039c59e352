/*
 * Builds the text that the install and update questions show below their own: the package size the
 * server announces, and a trimmed view of the release notes. NotesText fetches at most
 * kFetchedNoteBytes and tells ShownNotes whether the body filled that limit. ShownNotes then
 * splits the notes into lines, drops a possibly cut last line and any trailing blank lines, and
 * keeps at most kShownNoteLines lines of kShownNoteLineChars each. It marks each loss with "...".
 */
#include "install/PackageDetails.h"

#include <vector>

#include "core/Layout.h"
#include "net/DownloadFailure.h"

namespace pelk {
namespace {

const char kMore[] = "...";

// Tabs become blanks; every other control character, and DEL, goes, so that
// the server's text cannot reshape the box.
std::string Printable(const std::string& line) {
  std::string kept;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\t') {
      kept += ' ';
    } else if (byte >= 0x20 && byte != 0x7f) {
      kept += c;
    }
  }
  // Trailing blanks are dropped, including tabs turned into blanks; a line of only blanks or
  // control characters becomes empty.
  const std::size_t end = kept.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : kept.substr(0, end + 1);
}

std::vector<std::string> Lines(const std::string& notes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= makes text that ends in LF, or empty text, yield a final empty line: "a\nb\n" gives
  // "a", "b" and "". A CR before the LF stays in its line until Printable drops it.
  while (start <= notes.size()) {
    const std::size_t end = notes.find('\n', start);
    lines.push_back(notes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string SizeText(LauncherContext& ctx) {
  const auto length = ctx.sys.http.ContentLength(layout::PackageUrl(ctx.addresses.repo));
  return length ? URLDownloadToFile::DescribeSize(*length) : "size unknown";
}

std::string NotesText(LauncherContext& ctx) {
  const HttpReply reply = ctx.sys.http.ReadReply(layout::ReleaseNotesUrl(ctx.addresses.repo), kFetchedNoteBytes);
  // Any status outside 2xx shows no notes.
  if (reply.status < 200 || reply.status > 299) return {};
  // A body exactly kFetchedNoteBytes long may be only the file's start, so it counts as cut short.
  return ShownNotes(reply.body, reply.body.size() == kFetchedNoteBytes);
}

}  // namespace

std::string ShownNotes(const std::string& notes, bool cutShort) {
  std::vector<std::string> lines = Lines(notes);
  bool more = false;
  // A line the fetch cut off is shown only as the sign that more follows.
  if (cutShort && lines.size() > 1) {
    lines.pop_back();
    more = true;
  }
  while (!lines.empty() && Printable(lines.back()).empty()) lines.pop_back();
  std::string shown;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == kShownNoteLines) {
      more = true;
      break;
    }
    std::string line = Printable(lines[i]);
    // The cut keeps 97 characters and appends "...", so the line is exactly 100 characters.
    if (line.size() > kShownNoteLineChars) line = line.substr(0, kShownNoteLineChars - 3) + kMore;
    shown += (i == 0 ? "" : "\n") + line;
  }
  if (shown.empty()) return {};
  return more ? shown + "\n" + kMore : shown;
}

std::string PackageDetails(LauncherContext& ctx) {
  std::string details = "\n\nDownload: " + SizeText(ctx);
  const std::string notes = NotesText(ctx);
  if (!notes.empty()) details += "\n\nWhat is new:\n" + notes;
  return details;
}

}  // namespace pelk
