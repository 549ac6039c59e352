// The check that keeps every entry of a downloaded archive inside the
// AutoCAD folder.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSandbox.h"
#include "platform/ArchiveEntryPath.h"

namespace {

using pelk::fuzz::Check;

// A leading slash or backslash, or a drive letter such as C:, makes a name absolute here; isalpha
// gets an unsigned char so that bytes above 127 stay defined.
bool StartsAbsolute(std::string_view name) {
  const bool rooted = name.starts_with('/') || name.starts_with('\\');
  const bool drive = name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
  return rooted || drive;
}

// Splits on '/' and rejects empty, '.' and '..' parts, so a//b and a/./b fail. For the last part
// end is npos, and substr takes the rest. An empty path passes unchecked.
void CheckParts(const std::string& relative) {
  Check(relative.find('\\') == std::string::npos, "a backslash is left in the path");
  if (relative.empty()) return;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = relative.find('/', start);
    const std::string_view part = std::string_view(relative).substr(start, end - start);
    Check(!part.empty() && part != "." && part != "..", "an empty, '.' or '..' part is left in the path");
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> relative = pelk::RelativePathInsideTarget(name);
  Check(pelk::NamesFolder(name) == (name.ends_with('/') || name.ends_with('\\')), "NamesFolder is wrong");
  if (StartsAbsolute(name)) Check(!relative, "an absolute name or one with a drive letter was accepted");
  if (!relative) return 0;

  CheckParts(*relative);
  // The landing is worked out lexically under a made-up target, so no file is touched. For
  // example, a/../../x would give /x, whose path back to /AutoCAD is ../x, and fail.
  const std::filesystem::path target = "/AutoCAD";
  const std::filesystem::path landing = (target / *relative).lexically_normal();
  const std::filesystem::path back = landing.lexically_relative(target);
  Check(!back.empty() && *back.begin() != "..", "the entry lands outside the target");
  return 0;
}
