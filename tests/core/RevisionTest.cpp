/*
 * Tests the conversion of revision text to a 32-bit number. Each conversion case must be accepted
 * as numeric, convert to the expected value and format back in display form, which is zero-padded
 * to four digits after any minus sign. Each failure case must raise a RuntimeError with the
 * expected number and a description quoting the text. Text that is no number gives a type
 * mismatch, and a number outside the 32-bit range gives an overflow.
 */
#include <gtest/gtest.h>

#include "core/Revision.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk {
namespace {

struct ConversionCase {
  const char* name;
  const char* text;
  std::int32_t value;
  // The display form FormatRevision gives for value: "-5" turns into -5 and then into "-0005",
  // while five or more digits are shown unpadded.
  const char* shown;
};

class RevisionConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(RevisionConversion, ConvertsAndShowsInDisplayForm) {
  const ConversionCase& c = GetParam();
  EXPECT_TRUE(IsNumericRevision(c.text));
  const std::int32_t value = ConvertRevision(c.text);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(FormatRevision(value), c.shown);
}

// Blanks around the number and a trailing line break are ignored, and leading zeros are dropped.
// Both ends of the 32-bit range convert; the smallest is written as -2147483647 - 1 because
// 2147483648 on its own does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RevisionConversion,
    ::testing::Values(ConversionCase{"plain_digits", "12", 12, "0012"},
                      ConversionCase{"blanks_around", " 7 ", 7, "0007"},
                      ConversionCase{"negative", "-5", -5, "-0005"},
                      ConversionCase{"five_digits", "12345", 12345, "12345"},
                      ConversionCase{"zero", "0", 0, "0000"},
                      ConversionCase{"leading_zeros", "000042", 42, "0042"},
                      ConversionCase{"line_break_after", "12\n", 12, "0012"},
                      ConversionCase{"largest", "2147483647", 2147483647, "2147483647"},
                      ConversionCase{"smallest", "-2147483648", -2147483647 - 1, "-2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  const char* text;
  // The error number the thrown RuntimeError must carry.
  std::int32_t number;
};

class RevisionFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RevisionFailure, RaisesTheConversionFailure) {
  const FailureCase& c = GetParam();
  try {
    ConvertRevision(c.text);
    // Reached only when ConvertRevision returned instead of throwing.
    FAIL() << "no failure for '" << c.text << "'";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), c.number);
    // For the empty text, find("") matches at position 0, so this check passes for any
    // description.
    EXPECT_NE(error.description().find(c.text), std::string::npos) << error.description();
  }
}

// Blanks alone, letters, a lone minus and digits wrapped in markup are type mismatches. Digits
// that exceed the range, by one or by many, are overflows.
INSTANTIATE_TEST_SUITE_P(
    Texts, RevisionFailure,
    ::testing::Values(FailureCase{"empty", "", err::kTypeMismatch},
                      FailureCase{"only_blanks", "   ", err::kTypeMismatch},
                      FailureCase{"letters", "abc", err::kTypeMismatch},
                      FailureCase{"digits_then_letters", "12a", err::kTypeMismatch},
                      FailureCase{"minus_alone", "-", err::kTypeMismatch},
                      FailureCase{"web_page", "<html>12</html>", err::kTypeMismatch},
                      FailureCase{"one_past_largest", "2147483648", err::kOverflow},
                      FailureCase{"one_below_smallest", "-2147483649", err::kOverflow},
                      FailureCase{"twenty_digits", "12345678901234567890", err::kOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
