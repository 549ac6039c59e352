#pragma once

#include <optional>
#include <string>
#include <string_view>

// The standard base64 alphabet with "=" padding, as minisign's files use it.
namespace pelk::base64 {

std::string Encode(std::string_view bytes);

// The bytes text stands for, or nothing when text is not strict base64:
// only the 64 letters, a length that is a multiple of four, padding only at
// the end and no stray bits in the last letter. No white space is skipped.
std::optional<std::string> Decode(std::string_view text);

}  // namespace pelk::base64
