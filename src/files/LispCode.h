#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace pelk::modVarious {

// Where AutoLISP source stands at the end of a line: a string or a block
// comment (";|" to "|;") goes on over line breaks, a line comment (";" to
// the end of the line) does not.
enum class LispContext { kCode, kString, kBlockComment };

// The places in line where text stands as code, outside strings and
// comments, given the context the line starts in; context is moved on to the
// one the line ends in. text must be balanced: code before it and code after
// it (a quote inside text opens and closes a string of its own), as a
// complete AutoLISP expression is.
std::vector<std::size_t> CodeOccurrences(std::string_view line, std::string_view text, LispContext& context);

}  // namespace pelk::modVarious
