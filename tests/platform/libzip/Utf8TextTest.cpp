/*
 * Tabulates IsValidUtf8 and PrintableUtf8 on the same inputs. Valid text passes both unchanged;
 * for invalid text PrintableUtf8 writes each byte outside a whole, valid sequence as \x with two
 * upper-case hex digits and keeps the valid bytes.
 */
#include <gtest/gtest.h>

#include "platform/Utf8Text.h"

namespace pelk {
namespace {

struct TextCase {
  const char* name;
  std::string text;
  bool valid;
  std::string printable;
};
// Prints only the case name when a parameter is described, not the raw, possibly invalid bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class Utf8Text : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf8Text, IsValidOrShownWithItsStrayBytesEscaped) {
  EXPECT_EQ(IsValidUtf8(GetParam().text), GetParam().valid);
  EXPECT_EQ(PrintableUtf8(GetParam().text), GetParam().printable);
}

// The cut-short rows show that only the bytes of the broken sequence are escaped: in
// sequence_cut_short_by_ascii the lead byte is escaped and the following ASCII byte kept. Overlong
// forms, surrogates and values beyond U+10FFFF count as invalid even where their bytes are shaped
// like sequences.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Text,
    ::testing::Values(TextCase{"empty", "", true, ""},
                      TextCase{"ascii", "Pelk/revision", true, "Pelk/revision"},
                      TextCase{"two_three_and_four_bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true,
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      TextCase{"latin1_letters", "\xE9t\xE9", false, "\\xE9t\\xE9"},
                      TextCase{"stray_continuation_byte", "a\x80", false, "a\\x80"},
                      TextCase{"sequence_cut_short_at_the_end", "a\xE2\x82", false, "a\\xE2\\x82"},
                      TextCase{"sequence_cut_short_by_ascii", "\xC3(", false, "\\xC3("},
                      TextCase{"overlong_slash", "\xC0\xAF", false, "\\xC0\\xAF"},
                      TextCase{"overlong_three_bytes", "\xE0\x80\xAF", false, "\\xE0\\x80\\xAF"},
                      TextCase{"surrogate", "\xED\xA0\x80", false, "\\xED\\xA0\\x80"},
                      TextCase{"beyond_u10ffff", "\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
                      TextCase{"byte_ff", "\xFF", false, "\\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
