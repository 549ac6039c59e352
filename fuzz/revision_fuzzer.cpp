// The revision conversion, which reads the revision file of the installation
// and the server's answer. Checked against std::from_chars.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSandbox.h"
#include "core/Revision.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace {

using pelk::fuzz::Check;

// The white space the conversion allows around the number.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Uses the same four blank characters as the code under test, so the reference and
// IsNumericRevision trim the text to the same number.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsWholeNumber(std::string_view number) {
  // At most one leading minus is dropped, so "-" alone leaves an empty rest and "--5" keeps a
  // minus that is not a digit; both are rejected.
  if (number.starts_with('-')) number.remove_prefix(1);
  return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// The value of a whole number, or nothing when it is outside the 32-bit range.
std::optional<std::int32_t> ValueOf(std::string_view number) {
  std::int32_t value = 0;
  // std::from_chars reads the minus sign itself, so "-0012" gives -12 and "2147483648" reports
  // result_out_of_range.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) return std::nullopt;
  Check(error == std::errc() && end == number.data() + number.size(), "the reference cannot read a number");
  return value;
}

void CheckConversion(std::string_view text) {
  const std::string_view number = Trimmed(text);
  const bool numeric = IsWholeNumber(number);
  Check(pelk::IsNumericRevision(text) == numeric, "IsNumericRevision disagrees with the reference");
  // Only a numeric text within the 32-bit range has an expected value; nullopt covers every case
  // in which ConvertRevision must throw.
  const std::optional<std::int32_t> expected = numeric ? ValueOf(number) : std::nullopt;
  try {
    const std::int32_t revision = pelk::ConvertRevision(text);
    // Comparing the optional with a plain value also fails when the conversion succeeds where
    // nullopt was expected.
    Check(expected == revision, "ConvertRevision gives another value than the reference");
    const std::string shown = pelk::FormatRevision(revision);
    Check(shown.size() >= (revision < 0 ? 5u : 4u), "the display form has fewer than four digits");
    // Round trip through the display form: -5 gives "-0005", which must convert back to -5.
    Check(pelk::ConvertRevision(shown) == revision, "the display form does not convert back");
  } catch (const pelk::RuntimeError& error) {
    // "2147483648" is numeric but out of range and must fail with kOverflow; "12a" is not numeric
    // and must fail with kTypeMismatch.
    const std::int32_t wanted = numeric ? pelk::err::kOverflow : pelk::err::kTypeMismatch;
    Check(!expected && error.number() == wanted, "ConvertRevision fails with the wrong error");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckConversion(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
