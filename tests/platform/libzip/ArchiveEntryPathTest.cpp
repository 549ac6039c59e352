/*
 * Tabulates how RelativePathInsideTarget maps an archive entry name to a path below the extraction
 * target, or refuses it with std::nullopt. Accepted names come back with forward slashes. "."
 * parts and doubled separators are dropped, ".." is resolved against earlier parts, and a trailing
 * slash is removed. Names that climb out, start at a root or share, or begin with a drive letter
 * are refused.
 */
#include <gtest/gtest.h>

#include "platform/ArchiveEntryPath.h"

namespace pelk {
namespace {

// relative is the expected result; std::nullopt marks a name that must be refused.
struct PlaceCase {
  const char* name;
  const char* entry;
  std::optional<std::string> relative;
};

class EntryPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(EntryPlace, IsInsideTheTargetOrRefused) {
  EXPECT_EQ(RelativePathInsideTarget(GetParam().entry), GetParam().relative);
}

// A drive letter is refused where it is the first part left after "." and ".." are resolved
// ("x/../C:evil.lsp", "./C:\\evil.lsp"), while a colon in a later part ("Pelk/a:b") is kept. "./"
// resolves to the empty path, the target itself, yet the empty name is refused.
INSTANTIATE_TEST_SUITE_P(
    Names, EntryPlace,
    ::testing::Values(PlaceCase{"plain_file", "revision", "revision"},
                      PlaceCase{"nested_file", "Pelk/sub/x.lsp", "Pelk/sub/x.lsp"},
                      PlaceCase{"folder_entry", "Pelk/sub/", "Pelk/sub"},
                      PlaceCase{"backslashes", "Pelk\\sub\\x.lsp", "Pelk/sub/x.lsp"},
                      PlaceCase{"dot_parts_dropped", "./Pelk/./x.lsp", "Pelk/x.lsp"},
                      PlaceCase{"doubled_separators", "Pelk//x.lsp", "Pelk/x.lsp"},
                      PlaceCase{"dot_dot_that_stays_inside", "Pelk/sub/../x.lsp", "Pelk/x.lsp"},
                      PlaceCase{"the_target_itself", "./", ""},
                      PlaceCase{"three_dots_is_a_name", "...", "..."},
                      PlaceCase{"colon_later_is_a_name", "Pelk/a:b", "Pelk/a:b"},
                      PlaceCase{"climbs_out", "../evil.lsp", std::nullopt},
                      PlaceCase{"climbs_out_after_a_folder", "Pelk/../../evil.lsp", std::nullopt},
                      PlaceCase{"climbs_out_with_backslashes", "Pelk\\..\\..\\evil.lsp", std::nullopt},
                      PlaceCase{"dot_dot_alone", "..", std::nullopt},
                      PlaceCase{"absolute", "/etc/evil", std::nullopt},
                      PlaceCase{"absolute_with_backslash", "\\Windows\\evil", std::nullopt},
                      PlaceCase{"network_share", "\\\\server\\share\\evil", std::nullopt},
                      PlaceCase{"drive_letter_and_backslash", "C:\\evil.lsp", std::nullopt},
                      PlaceCase{"drive_letter_and_slash", "c:/evil.lsp", std::nullopt},
                      PlaceCase{"drive_letter_alone", "D:evil.lsp", std::nullopt},
                      PlaceCase{"drive_letter_after_a_dot_dot", "x/../C:evil.lsp", std::nullopt},
                      PlaceCase{"drive_letter_after_a_dot", "./C:\\evil.lsp", std::nullopt},
                      PlaceCase{"empty_name", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
