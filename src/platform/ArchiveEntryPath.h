#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelk {

// Where an archive entry lands inside the target folder, checked before
// anything is written: the archive comes from the network.
//
// Splits name at "/" and "\" and drops "." parts and empty parts, so that a
// ".." part takes back the part before it. Returns the remaining parts joined
// with "/" (the empty text for the target folder itself), or nothing when the
// name is absolute ("/x", "\x", "\\server\x"), starts with a drive letter
// ("C:x", "C:\x", also once "." and ".." parts are taken out, as in
// "x/../C:y") or climbs above the target with "..".
std::optional<std::string> RelativePathInsideTarget(std::string_view name);

// True when name ends in a separator: the entry stands for a folder.
bool NamesFolder(std::string_view name);

}  // namespace pelk
