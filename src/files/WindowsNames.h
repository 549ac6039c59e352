#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelk {

// Why Windows would refuse name as a file or folder name (one part of a
// path), or read it as another: an empty name, a character it reserves or a
// control character, a trailing blank or dot (which it drops), a device name
// such as CON or LPT1 (with any extension), more than 255 characters, or the
// shape of a short name ("PELK-L~1.EXE"), which may stand for a longer name
// already there. Nothing when it takes the name as it is.
std::optional<std::string> WhyWindowsRefuses(std::string_view name);

// The same for every part of path, whose parts "/" separates: "the name
// <part> <why>" for the first part refused, or nothing.
std::optional<std::string> WhyWindowsRefusesPath(std::string_view path);

// Whether Windows would take a part of path for another name, where writing
// or deleting it reaches another file: a stream ("acad.lsp:x"), a trailing
// blank or dot ("acad.exe."), or the shape of a short name.
bool WindowsReadsAsAnother(std::string_view path);

}  // namespace pelk
