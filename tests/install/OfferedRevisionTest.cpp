/*
 * Checks WhyNotTheOfferedRevision, which returns an empty string when the downloaded package's
 * revision is acceptable and otherwise a message naming both numbers.
 */
#include <gtest/gtest.h>

#include "install/OfferedRevision.h"

namespace pelk {
namespace {

struct OfferCase {
  const char* name;
  std::int32_t packaged;
  // Read from the messages, the offer holds the offered revision, the installed one and the
  // signature's comment.
  RevisionOffer offer;
  std::string why;  // empty: the package is the one offered
};
void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

// Revisions print as four digits, negative as -0005. Below 1 is reported instead of the offer or
// installed comparison. A comment's "Pelk revision N" may carry leading zeros, and a comment
// naming none is accepted. Any other N fails, including 4294967308, which is 2^32 + 12 and would
// match 12 if cut to 32 bits.
const OfferCase kOfferCases[] = {
    {"the_revision_offered", 12, {12, 11, ""}, ""},
    {"a_first_install", 1, {1, 0, ""}, ""},
    {"older_than_offered", 5, {12, 11, ""},
     "The downloaded package holds Pelk revision 0005, but the server offered revision 0012."},
    {"newer_than_offered", 13, {12, 11, ""},
     "The downloaded package holds Pelk revision 0013, but the server offered revision 0012."},
    {"negative_as_offered", -5, {-5, 0, ""},
     "The downloaded package holds Pelk revision -0005, but revisions start at 0001."},
    {"zero_as_offered", 0, {0, 0, ""}, "The downloaded package holds Pelk revision 0000, but revisions start at 0001."},
    {"not_above_the_installed_one", 11, {11, 11, ""},
     "The downloaded package holds Pelk revision 0011, which is not above the installed revision 0011."},
    {"comment_naming_it", 12, {12, 11, "Pelk revision 12, 2026-12-13"}, ""},
    {"comment_naming_it_with_zeros", 12, {12, 11, "Pelk revision 0012 by minisign"}, ""},
    {"comment_naming_none", 12, {12, 11, "Pelk test package"}, ""},
    {"comment_naming_another", 12, {12, 11, "Pelk revision 5, 2026-12-13"},
     "The downloaded package holds Pelk revision 0012, but its signature was made for revision 0005 "
     "(\"Pelk revision 5, 2026-12-13\")."},
    {"comment_naming_it_and_another", 12, {12, 11, "Pelk revision 12, Pelk revision 11"},
     "The downloaded package holds Pelk revision 0012, but its signature was made for revision 0011 "
     "(\"Pelk revision 12, Pelk revision 11\")."},
    {"comment_naming_a_number_beyond_32_bits", 12, {12, 11, "Pelk revision 4294967308"},
     "The downloaded package holds Pelk revision 0012, but its signature was made for revision 4294967308 "
     "(\"Pelk revision 4294967308\")."},
};

class OfferedRevisionTest : public ::testing::TestWithParam<OfferCase> {};

// Each case compares the whole message, so wording and padding are part of what is tested.
TEST_P(OfferedRevisionTest, NamesBothNumbersWhenThePackageIsNotTheOneOffered) {
  EXPECT_EQ(WhyNotTheOfferedRevision(GetParam().packaged, GetParam().offer), GetParam().why);
}

// Names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(Packages, OfferedRevisionTest, ::testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
