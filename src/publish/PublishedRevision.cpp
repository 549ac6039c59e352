/*
 * Parses a revision number from a revision file's text or from the --revision argument, and
 * accepts only plain decimal 1 to 2147483647 with at most one final line break.
 */
#include <limits>
#include <string_view>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "publish/Commands.h"

namespace pelk::publish {
namespace {

// One line break at the end is what "echo 12 >revision" leaves.
std::string_view WithoutFinalLineBreak(std::string_view text) {
  if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
  if (text.ends_with('\n')) return text.substr(0, text.size() - 1);
  return text;
}

}  // namespace

std::int32_t ParsePublishedRevision(const std::string& text, const std::string& what) {
  const auto refuse = [&] {
    throw RuntimeError(err::kPublishRefused, "Read " + what + ": '" + text +
                                                 "' is not a revision number from 1 to 2147483647");
  };
  const std::string digits(WithoutFinalLineBreak(text));
  // Allowing at most 10 digits keeps std::stoll within range, so it cannot throw. "0012" gives 12,
  // while "+12" and " 12" are refused.
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) refuse();
  const long long value = std::stoll(digits);
  // "2147483648" has 10 digits but is above the int32 maximum, so it is refused here, and "0" is
  // refused as below 1.
  if (value < 1 || value > std::numeric_limits<std::int32_t>::max()) refuse();
  return static_cast<std::int32_t>(value);
}

}  // namespace pelk::publish
