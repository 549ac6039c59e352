#pragma once

#include <string>
#include <string_view>

namespace pelk {

// ".<process id>-<counter>": appended to a temporary file's name it makes the
// name unique among all launchers that run or ever ran, short of a process
// id reused after a crash, which the start-up clean-up covers.
std::string UniqueSuffix();

// True when text is a suffix that UniqueSuffix could have made.
bool IsUniqueSuffix(std::string_view text);

}  // namespace pelk
