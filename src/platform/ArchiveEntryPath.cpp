/*
 * Checks archive entry names by splitting them at either separator and walking the parts with a
 * stack of kept names, so that ".." may only pop what the name itself pushed.
 */
#include "platform/ArchiveEntryPath.h"

#include <vector>

namespace pelk {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool StartsWithDriveLetter(std::string_view name) {
  return name.size() >= 2 && IsLetter(name[0]) && name[1] == ':';
}

std::vector<std::string_view> SplitAtSeparators(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Running up to size() inclusive emits the last part. A trailing or doubled separator gives an
  // empty part, which the caller skips.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      parts.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::optional<std::string> RelativePathInsideTarget(std::string_view name) {
  if (name.empty() || IsSeparator(name.front()) || StartsWithDriveLetter(name)) return std::nullopt;
  std::vector<std::string_view> kept;
  for (std::string_view part : SplitAtSeparators(name)) {
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      kept.push_back(part);
    } else if (kept.empty()) {
      // A ".." with nothing to pop would climb above the target: "../x" and "a/../../x" both end
      // here.
      return std::nullopt;
    } else {
      kept.pop_back();
    }
  }
  // "a/./b/../c" keeps a and c and gives "a/c"; "a/.." keeps nothing and gives the empty text.
  std::string relative;
  for (std::string_view part : kept) {
    if (!relative.empty()) relative += '/';
    relative += part;
  }
  // What is left may start with a drive letter ("x/../C:y"), which on Windows
  // takes the place of the target folder when the two are joined.
  if (StartsWithDriveLetter(relative)) return std::nullopt;
  return relative;
}

bool NamesFolder(std::string_view name) { return !name.empty() && IsSeparator(name.back()); }

}  // namespace pelk
