/*
 * Checks the exact bytes that RegisterLoadLine, UnregisterLoadLine and DeleteFileIfBlank leave in
 * Support\acad.lsp on the real file system, and that no backup or temporary file remains.
 * Registration adds the load line on a line of its own unless an active copy exists already. To
 * tell active copies from ones inside comments or strings, it reads AutoLISP line comments, block
 * comments and strings. Removal takes out each active copy and keeps the rest of that line. When
 * it rewrites, it ends every line with CR LF, where a lone CR ends a line and a lone LF does not.
 * Further tests cover repeated registration, a missing folder, links planted under the temporary
 * names, kept access settings, hidden scripts and full round trips.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "files/DeleteFileIfBlank.h"
#include "files/LoadLine.h"
#include "files/TreeListing.h"
#include "platform/RuntimeError.h"
#include "support/FileAccess.h"
#include "support/TempDir.h"
#include "support/SymbolicLink.h"

// The load line for "Pelk", with the blank before the closing quote.
#define LOAD_LINE "(load \"Pelk.lsp \")"

namespace pelk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::TreeListing;

class LoadLineTest : public ::testing::Test {
 protected:
  // Each test starts with an empty Support folder.
  LoadLineTest() { dir_.MakeFolder("Support"); }

  std::string support() const { return dir_.path() + "\\Support\\"; }
  std::string script() const { return support() + "acad.lsp"; }

  void WriteScript(const char* bytes) const {
    // nullptr leaves the folder without a script, matching ScriptCase's nullptr.
    if (bytes != nullptr) dir_.Write("Support/acad.lsp", bytes);
  }
  // The script's bytes, or nothing when the support folder holds no script;
  // the folder must hold nothing else (no backup, no temporary file).
  std::optional<std::string> ScriptLeft() const {
    const std::vector<std::string> left = TreeListing(dir_, "Support");
    if (left.empty()) return std::nullopt;
    // EXPECT rather than ASSERT, since gtest allows ASSERT only in functions returning void; the
    // read still runs when other names are present.
    EXPECT_THAT(left, ElementsAre("acad.lsp"));
    return dir_.Read("Support/acad.lsp");
  }

  // The real file system, unlike the fault tests.
  FileSystem& files_ = FileSystem::Default();
  test::TempDir dir_;
};

struct ScriptCase {
  const char* name;
  const char* before;  // nullptr: no script
  const char* after;   // nullptr: no script
};
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

// The name generator for both tables.
std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

std::optional<std::string> Bytes(const char* text) {
  // Maps nullptr to nullopt, so a missing script compares equal to what ScriptLeft returns.
  return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

class Registration : public LoadLineTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(Registration, LeavesTheLoadLineOnALineOfItsOwn) {
  WriteScript(GetParam().before);
  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  EXPECT_EQ(ScriptLeft(), Bytes(GetParam().after));
}

// For example, "(a)\r\n; settings" gets "\r\n" before the load line, and "(a)\r(b)\r" gets only
// the line, because a lone CR ends a line. "(a)\n(b)\n" is one unfinished line, so CR LF comes
// first. In "(princ \"\\\";\")" the escaped quote keeps the string open past the semicolon, so the
// later "; " starts a real comment and the copy after it does not count.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Registration,
    ::testing::Values(
        ScriptCase{"missing_script_is_created", nullptr, LOAD_LINE "\r\n"},
        ScriptCase{"empty_script_gets_the_same_bytes", "", LOAD_LINE "\r\n"},
        ScriptCase{"registered_script_is_not_written", "(a)\r\n" LOAD_LINE "\r\n(b)\r\n",
                   "(a)\r\n" LOAD_LINE "\r\n(b)\r\n"},
        ScriptCase{"copy_in_a_line_comment_is_not_registered", "; " LOAD_LINE "\r\n",
                   "; " LOAD_LINE "\r\n" LOAD_LINE "\r\n"},
        ScriptCase{"copy_in_a_block_comment_is_not_registered", "(a) ;| old:\r\n" LOAD_LINE "\r\n|;\r\n",
                   "(a) ;| old:\r\n" LOAD_LINE "\r\n|;\r\n" LOAD_LINE "\r\n"},
        ScriptCase{"copy_after_a_closed_block_comment_counts", ";| note |; " LOAD_LINE "\r\n",
                   ";| note |; " LOAD_LINE "\r\n"},
        ScriptCase{"semicolon_in_a_string_starts_no_comment", "(princ \"a;b\") " LOAD_LINE "\r\n",
                   "(princ \"a;b\") " LOAD_LINE "\r\n"},
        ScriptCase{"escaped_quote_keeps_the_string_open", "(princ \"\\\";\") ; " LOAD_LINE "\r\n",
                   "(princ \"\\\";\") ; " LOAD_LINE "\r\n" LOAD_LINE "\r\n"},
        ScriptCase{"copy_inside_a_string_over_lines_is_not_registered", "(setq s \"a\r\n" LOAD_LINE "\r\n\")\r\n",
                   "(setq s \"a\r\n" LOAD_LINE "\r\n\")\r\n" LOAD_LINE "\r\n"},
        ScriptCase{"copy_with_trailing_text_counts_as_registered", LOAD_LINE "(princ)",
                   LOAD_LINE "(princ)"},
        ScriptCase{"other_case_is_not_the_load_line", "(LOAD \"Pelk.lsp \")\r\n",
                   "(LOAD \"Pelk.lsp \")\r\n" LOAD_LINE "\r\n"},
        ScriptCase{"copy_without_the_blank_is_not_the_load_line", "(load \"Pelk.lsp\")\r\n",
                   "(load \"Pelk.lsp\")\r\n" LOAD_LINE "\r\n"},
        ScriptCase{"last_line_without_break_is_ended_first", "(a)\r\n; settings",
                   "(a)\r\n; settings\r\n" LOAD_LINE "\r\n"},
        ScriptCase{"lone_cr_lines_are_kept", "(a)\r(b)\r", "(a)\r(b)\r" LOAD_LINE "\r\n"},
        ScriptCase{"lf_only_script_is_one_open_line", "(a)\n(b)\n", "(a)\n(b)\n\r\n" LOAD_LINE "\r\n"}),
    CaseName);

TEST_F(LoadLineTest, RegisteringTwiceWritesTheLoadLineOnce) {
  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  // The second call finds the active copy and writes nothing.
  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  EXPECT_EQ(ScriptLeft(), LOAD_LINE "\r\n");
}

TEST_F(LoadLineTest, RegistrationWithoutSupportFolderMakesNoScript) {
  // The missing folder makes the call throw without creating the folder or a script; the temporary
  // root still holds only Support/.
  EXPECT_THROW(modVarious::RegisterLoadLine(files_, dir_.path() + "\\Gone\\", "Pelk"), RuntimeError);
  EXPECT_THAT(TreeListing(dir_, ""), ElementsAre("Support/"));
}

class Removal : public LoadLineTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(Removal, TakesOutEveryCopyAndEndsEveryLineWithCrLf) {
  WriteScript(GetParam().before);
  modVarious::UnregisterLoadLine(files_, support(), "Pelk");
  EXPECT_EQ(ScriptLeft(), Bytes(GetParam().after));
}

// For example, "(a)\r" LOAD_LINE "\r(b)" becomes "(a)\r\n\r\n(b)\r\n". Each lone CR turns into CR
// LF, the missing final break is added, and the load line's line stays as an empty one. A script
// with no active copy is not rewritten at all, so its lone LF and missing final break stay.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Removal,
    ::testing::Values(
        ScriptCase{"missing_script_stays_missing", nullptr, nullptr},
        ScriptCase{"script_without_load_line_is_untouched", "(a)\r(b)\n(load \"Pelk.lsp\")",
                   "(a)\r(b)\n(load \"Pelk.lsp\")"},
        ScriptCase{"only_the_load_line_leaves_an_empty_line", LOAD_LINE "\r\n", "\r\n"},
        ScriptCase{"copies_on_several_lines", LOAD_LINE "\r\n(a)\r\n" LOAD_LINE "\r\n", "\r\n(a)\r\n\r\n"},
        ScriptCase{"other_case_stays", "(LOAD \"Pelk.lsp \")\r\n" LOAD_LINE "\r\n",
                   "(LOAD \"Pelk.lsp \")\r\n\r\n"},
        ScriptCase{"commented_copy_is_never_edited", "(a)\r(b)\n; " LOAD_LINE "\r\n",
                   "(a)\r(b)\n; " LOAD_LINE "\r\n"},
        ScriptCase{"active_copy_goes_and_the_commented_one_stays", LOAD_LINE " ; " LOAD_LINE "\r\n",
                   " ; " LOAD_LINE "\r\n"},
        ScriptCase{"block_comment_over_lines_is_kept", ";|\r\n" LOAD_LINE "\r\n|;" LOAD_LINE "\r\n",
                   ";|\r\n" LOAD_LINE "\r\n|;\r\n"},
        ScriptCase{"last_line_without_break_gets_one", "(a)\r\n" LOAD_LINE " ;x", "(a)\r\n ;x\r\n"},
        ScriptCase{"trailing_text_stays_alone", LOAD_LINE "(princ)\r\n", "(princ)\r\n"},
        ScriptCase{"two_copies_on_one_line", LOAD_LINE "(a)" LOAD_LINE "\r\n", "(a)\r\n"},
        ScriptCase{"lone_cr_lines_end_with_cr_lf", "(a)\r" LOAD_LINE "\r(b)", "(a)\r\n\r\n(b)\r\n"},
        ScriptCase{"lf_stays_inside_its_line", "(a)\n" LOAD_LINE "\r\n", "(a)\n\r\n"},
        ScriptCase{"untouched_lines_keep_their_bytes", "\t(a)  \r\n\xe9\xe8\r\n" LOAD_LINE,
                   "\t(a)  \r\n\xe9\xe8\r\n\r\n"}),
    CaseName);

// Names a removal or a registration writes through, planted as links to a
// file elsewhere: the launcher's files get names of their own.
TEST_F(LoadLineTest, LinksPlantedUnderTheTemporaryNamesAreNeverWrittenThrough) {
  // Skips where this system cannot make symbolic links.
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  WriteScript("(a)\r\n" LOAD_LINE "\r\n");
  test::TempDir elsewhere;
  elsewhere.Write("victim", "theirs");
  for (const char* planted : {"acad.lsp_BACKUP", "acad.lsp_NEW"}) {
    // Links stand at the unsuffixed temporary names; afterwards the victim must be unchanged and
    // only these three names may be left, so whatever names the functions wrote under are gone
    // again.
    test::MakeSymbolicLink(elsewhere.Native("victim"), dir_.Native(std::string("Support/") + planted));
  }
  modVarious::UnregisterLoadLine(files_, support(), "Pelk");
  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  // Removal left an empty line where the copy was, and registration then appended the line anew.
  EXPECT_EQ(dir_.Read("Support/acad.lsp"), "(a)\r\n\r\n" LOAD_LINE "\r\n");
  EXPECT_EQ(elsewhere.Read("victim"), "theirs");
  EXPECT_THAT(TreeListing(dir_, "Support"), ElementsAre("acad.lsp", "acad.lsp_BACKUP", "acad.lsp_NEW"));
}

// Both rewrite the script beside it and rename the new text over it.
TEST_F(LoadLineTest, RegistrationAndRemovalKeepTheScriptsPermissions) {
  WriteScript("(a)\r\n");
  const std::filesystem::path path = dir_.Native("Support/acad.lsp");
  // GiveUnusualAccess reports false where the system cannot set such access, and the test skips.
  if (!test::GiveUnusualAccess(path)) GTEST_SKIP() << "this system does not keep the access settings";
  // Read after the access was changed; a rename over the path replaces the file, so the access
  // must match after each rewrite.
  const std::uint32_t access = test::AccessOf(path);

  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  EXPECT_EQ(ScriptLeft(), "(a)\r\n" LOAD_LINE "\r\n");
  EXPECT_EQ(test::AccessOf(path), access) << "after the registration";

  modVarious::UnregisterLoadLine(files_, support(), "Pelk");
  EXPECT_EQ(ScriptLeft(), "(a)\r\n\r\n");
  EXPECT_EQ(test::AccessOf(path), access) << "after the removal";
}

// The existence test passes over a hidden file; the user's script must not
// be taken for a missing one and replaced.
TEST_F(LoadLineTest, HiddenScriptIsExtendedAndCleanedNeverReplaced) {
  WriteScript("(a)\r\n");
  if (!test::HideFile(dir_.Native("Support/acad.lsp"))) GTEST_SKIP() << "this system has no hidden mark";

  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  EXPECT_EQ(ScriptLeft(), "(a)\r\n" LOAD_LINE "\r\n");

  modVarious::UnregisterLoadLine(files_, support(), "Pelk");
  EXPECT_EQ(ScriptLeft(), "(a)\r\n\r\n");
}

TEST_F(LoadLineTest, ScriptMadeByRegistrationIsGoneAfterRemoval) {
  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  modVarious::UnregisterLoadLine(files_, support(), "Pelk");
  // The round trip leaves "\r\n" alone, which counts as blank, so the script is deleted and kTrue
  // returned.
  EXPECT_EQ(modFile::DeleteFileIfBlank(files_, script()), kTrue);
  EXPECT_THAT(TreeListing(dir_, "Support"), IsEmpty());
}

TEST_F(LoadLineTest, UserScriptSurvivesRegistrationAndRemoval) {
  const char kUserScript[] = "(defun c:hi () (princ \"hi\"))\r\n; last words";
  WriteScript(kUserScript);
  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  modVarious::UnregisterLoadLine(files_, support(), "Pelk");
  EXPECT_EQ(modFile::DeleteFileIfBlank(files_, script()), kFalse);
  // Registration first ended the last line with "\r\n" and removal then left the load line's line
  // empty, giving two breaks; text remains, so DeleteFileIfBlank returned kFalse.
  EXPECT_EQ(ScriptLeft(), std::string(kUserScript) + "\r\n\r\n");
}

}  // namespace
}  // namespace pelk
