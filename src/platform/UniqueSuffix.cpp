/*
 * Checks that text has the form of a dot, digits, a dash and then digits.
 */
#include "platform/UniqueSuffix.h"

namespace pelk {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool IsUniqueSuffix(std::string_view text) {
  if (!text.starts_with('.')) return false;
  // The text is split at its first dash, so ".12-3" passes while ".12-3-4" and ".-3" fail.
  const std::size_t dash = text.find('-');
  return dash != std::string_view::npos && AllDigits(text.substr(1, dash - 1)) &&
         AllDigits(text.substr(dash + 1));
}

}  // namespace pelk
