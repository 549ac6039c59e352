/*
 * Recognises, converts and formats revision numbers: ConvertRevision first calls
 * IsNumericRevision, then parses the trimmed digits itself with a range check.
 */
#include "core/Revision.h"

#include <cstdio>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsNumericRevision(std::string_view text) {
  std::string_view number = TrimBlanks(text);
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  if (number.empty()) return false;
  for (char c : number) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

std::int32_t ConvertRevision(std::string_view text) {
  if (!IsNumericRevision(text)) {
    throw RuntimeError(err::kTypeMismatch,
                       "Type mismatch: '" + std::string(text) + "' is not a revision number");
  }
  std::string_view number = TrimBlanks(text);
  const bool negative = number.front() == '-';
  if (negative) number.remove_prefix(1);
  // The negative limit is one larger: 2147483648 for "-2147483648", 2147483647 otherwise.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  std::uint64_t magnitude = 0;
  for (char c : number) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after every digit, so the magnitude stays below limit * 10 + 10 and cannot wrap
    // however many digits follow; leading zeros cost nothing.
    if (magnitude > limit) {
      throw RuntimeError(err::kOverflow,
                         "Overflow: '" + std::string(text) + "' is outside the revision range");
    }
  }
  // Negating in 64 bits keeps -2147483648 exact before it is narrowed.
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

std::string FormatRevision(std::int32_t revision) {
  char buffer[16];
  // Widened first, so that -value for -2147483648 does not overflow; that value prints as
  // "-2147483648".
  const long long value = revision;
  if (value < 0) {
    std::snprintf(buffer, sizeof buffer, "-%04lld", -value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%04lld", value);
  }
  return buffer;
}

}  // namespace pelk
