/*
 * Parsing helpers shared by minisign's text files: splitting text into lines, decoding a base64
 * field of fixed length, and failing with a kUnverifiedPackage error that names the file being
 * checked.
 */
#include "sign/MinisignLines.h"

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "sign/Base64.h"

namespace pelk::minisign {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Each line is a view into text, so the result is valid only while text's storage lives.
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A last line without LF is kept. Text ending in LF leaves nothing to loop over, so no empty
    // line is added, but "a\n\nb" still gives three lines with an empty middle one.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string DecodeField(std::string_view line, std::size_t size, std::string_view what, const std::string& source) {
  const std::optional<std::string> bytes = base64::Decode(line);
  if (!bytes) Refuse(source, std::string(what) + " is not valid base64");
  // A line that decodes cleanly but to the wrong length is refused as well, with both byte counts
  // in the reason.
  if (bytes->size() != size) {
    Refuse(source, std::string(what) + " has " + std::to_string(bytes->size()) + " bytes instead of " +
                       std::to_string(size));
  }
  return *bytes;
}

void Refuse(const std::string& source, const std::string& reason) {
  throw RuntimeError(err::kUnverifiedPackage, "Check '" + source + "': " + reason);
}

}  // namespace pelk::minisign
