#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelk {

// True when text is a whole decimal number: optional white space, an optional
// minus sign, at least one digit, optional white space. Every text that
// passes converts with ConvertRevision, unless it overflows.
bool IsNumericRevision(std::string_view text);

// Converts a numeric text (see IsNumericRevision) to a revision. Throws
// RuntimeError kTypeMismatch for a text that is not a number (the empty text
// included) and kOverflow for a number outside the 32-bit signed range.
std::int32_t ConvertRevision(std::string_view text);

// The display form: at least four digits, zeros on the left, a minus sign in
// front of them for negative numbers ("0012", "12345", "-0005").
std::string FormatRevision(std::int32_t revision);

}  // namespace pelk
