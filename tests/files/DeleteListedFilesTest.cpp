/*
 * Checks modVarious::DeleteListedFiles, which reads a list of backslash-led paths relative to an
 * App folder and deletes the files and folders it names. It returns kFalse when a line is refused,
 * a listed folder stays, the list is missing or an operation fails. In the cases shown it returns
 * kTrue otherwise. Each case builds a tree in a temporary folder, writes the list's bytes, runs
 * the walk, compares the whole tree under App with the expected listing, and checks that App's
 * siblings are untouched. One table covers list parsing, refused paths and folder rules. A second
 * table uses FaultyFileSystem to fail a single operation and checks that the walk stops with
 * kFalse and leaves no file open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "files/DeleteListedFiles.h"
#include "files/TreeListing.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;
using test::FaultyFileSystem;
using test::MakeTree;
using test::TreeListing;

// {App} is <temp>/App; beside it lie things that no list may reach.
class DeleteListedFilesTest : public ::testing::Test {
 protected:
  // AppX.txt begins with App's own letters without being inside it, and Empty/ is an empty folder
  // that a folder line climbing above App could otherwise remove.
  DeleteListedFilesTest() {
    MakeTree(dir_, "", {"App/acad.exe", "outside.txt", "AppX.txt", "Empty/"});
  }

  // Native paths with backslashes, as the function takes them; TreeListing instead gives
  // slash-separated names, with a trailing slash on folders.
  std::string app() const { return dir_.path() + "\\App"; }
  std::string listPath() const { return app() + "\\Pelk\\files"; }

  // ElementsAre is ordered, so the siblings must come back exactly in TreeListing's order;
  // AppX.txt does not start with "App/" and is therefore kept here.
  void ExpectNothingOutsideAppTouched() const {
    std::vector<std::string> outside;
    for (const std::string& path : TreeListing(dir_, "")) {
      if (!path.starts_with("App/")) outside.push_back(path);
    }
    EXPECT_THAT(outside, ElementsAre("AppX.txt", "Empty/", "outside.txt"));
  }

  test::TempDir dir_;
};

struct ListCase {
  const char* name;
  std::vector<std::string> before;  // under {App}, beside acad.exe
  // nullopt means that no list file is written at all.
  std::optional<std::string> list;  // the bytes of {App}\Pelk\files
  Flag result;
  std::vector<std::string> after;  // everything under {App}
};
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class ListWalk : public DeleteListedFilesTest, public ::testing::WithParamInterface<ListCase> {};

// The tree under App is compared unordered, so it pins down both what went and what stayed; every
// case with a readable list file also expects the list itself to be gone.
TEST_P(ListWalk, DeletesWhatTheListNames) {
  const ListCase& c = GetParam();
  MakeTree(dir_, "App", c.before);
  // The case of the list being a folder makes Pelk/files through before instead, so no list bytes
  // are written.
  if (c.list) dir_.Write("App/Pelk/files", *c.list);

  EXPECT_EQ(modVarious::DeleteListedFiles(FileSystem::Default(), app(), listPath()), c.result);

  EXPECT_THAT(TreeListing(dir_, "App"), UnorderedElementsAreArray(c.after));
  ExpectNothingOutsideAppTouched();
}

// Lines end at CR LF or at a lone CR; a lone LF stays part of the name, so
// "\Pelk\a.lsp\n\Pelk\b.lsp\n" is one missing file. A trailing backslash marks a folder, removed
// only when empty. Missing entries and hidden files are skipped. Refused entries include climbs
// out with "..", with either slash, "\Pelk\..", lines without a leading backslash, anything
// outside the Pelk folder, and names with a trailing dot or a stream suffix. A refusal gives
// kFalse, but the walk still deletes the later lines.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListWalk,
    ::testing::Values(
        ListCase{"missing_list_touches_nothing", {"Pelk/a.lsp"}, std::nullopt, kFalse,
                 {"acad.exe", "Pelk/", "Pelk/a.lsp"}},
        ListCase{"list_that_is_a_folder_touches_nothing", {"Pelk/files/", "Pelk/a.lsp"}, std::nullopt,
                 kFalse, {"acad.exe", "Pelk/", "Pelk/files/", "Pelk/a.lsp"}},
        ListCase{"empty_list_is_deleted", {"Pelk/a.lsp"}, "", kTrue, {"acad.exe", "Pelk/", "Pelk/a.lsp"}},
        ListCase{"empty_lines_are_skipped", {"Pelk/a.lsp"}, "\r\n\r\n\r", kTrue,
                 {"acad.exe", "Pelk/", "Pelk/a.lsp"}},
        ListCase{"files_and_then_their_folders",
                 {"Pelk/revision", "Pelk/Pelk.lsp", "Pelk/lib/a.lsp", "Pelk/lib/sub/b.lsp"},
                 "\\Pelk\\lib\\sub\\b.lsp\r\n\\Pelk\\lib\\sub\\\r\n\\Pelk\\lib\\a.lsp\r\n"
                 "\\Pelk\\lib\\\r\n\\Pelk\\revision\r\n\\Pelk\\Pelk.lsp\r\n",
                 kTrue, {"acad.exe", "Pelk/"}},
        ListCase{"missing_files_are_skipped", {"Pelk/a.lsp"},
                 "\\Pelk\\gone.lsp\r\n\\Pelk\\a.lsp\r\n\\Pelk\\gone\\b.lsp", kTrue, {"acad.exe", "Pelk/"}},
        ListCase{"folder_keeping_a_file_stays_and_the_walk_goes_on",
                 {"Pelk/lib/keep.lsp", "Pelk/a.lsp"}, "\\Pelk\\lib\\\r\n\\Pelk\\a.lsp\r\n", kFalse,
                 {"acad.exe", "Pelk/", "Pelk/lib/", "Pelk/lib/keep.lsp"}},
        // As after a walk that was interrupted and is now done again.
        ListCase{"missing_folder_is_skipped", {"Pelk/a.lsp", "Pelk/b.lsp"},
                 "\\Pelk\\a.lsp\r\n\\Pelk\\gone\\\r\n\\Pelk\\b.lsp\r\n", kTrue,
                 {"acad.exe", "Pelk/"}},
        ListCase{"folder_holding_only_a_subfolder_stays_and_the_walk_goes_on", {"Pelk/lib/sub/", "Pelk/b.lsp"},
                 "\\Pelk\\lib\\\r\n\\Pelk\\b.lsp\r\n", kFalse,
                 {"acad.exe", "Pelk/", "Pelk/lib/", "Pelk/lib/sub/"}},
        ListCase{"folder_holding_only_a_hidden_file_stays_and_the_walk_goes_on", {"Pelk/lib/.hidden", "Pelk/b.lsp"},
                 "\\Pelk\\lib\\\r\n\\Pelk\\b.lsp\r\n", kFalse,
                 {"acad.exe", "Pelk/", "Pelk/lib/", "Pelk/lib/.hidden"}},
        ListCase{"file_under_a_folders_name_stays_and_the_walk_goes_on", {"Pelk/lib", "Pelk/b.lsp"},
                 "\\Pelk\\lib\\\r\n\\Pelk\\b.lsp\r\n", kFalse, {"acad.exe", "Pelk/", "Pelk/lib"}},
        ListCase{"folder_of_the_list_itself_stays", {"Pelk/a.lsp"}, "\\Pelk\\a.lsp\r\n\\Pelk\\\r\n", kFalse,
                 {"acad.exe", "Pelk/"}},
        ListCase{"folder_without_its_backslash_is_a_missing_file", {"Pelk/lib/"}, "\\Pelk\\lib\r\n", kTrue,
                 {"acad.exe", "Pelk/", "Pelk/lib/"}},
        ListCase{"lone_backslash_removes_nothing", {"Pelk/a.lsp"}, "\\\r\n\\Pelk\\a.lsp\r\n", kFalse,
                 {"acad.exe", "Pelk/"}},
        ListCase{"lf_alone_ends_no_line", {"Pelk/a.lsp", "Pelk/b.lsp"}, "\\Pelk\\a.lsp\n\\Pelk\\b.lsp\n",
                 kTrue, {"acad.exe", "Pelk/", "Pelk/a.lsp", "Pelk/b.lsp"}},
        ListCase{"cr_alone_ends_a_line", {"Pelk/a.lsp", "Pelk/b.lsp"}, "\\Pelk\\a.lsp\r\\Pelk\\b.lsp", kTrue,
                 {"acad.exe", "Pelk/"}},
        ListCase{"hidden_file_is_skipped", {"Pelk/.hidden"}, "\\Pelk\\.hidden\r\n", kTrue,
                 {"acad.exe", "Pelk/", "Pelk/.hidden"}},
        ListCase{"dots_inside_a_name_are_allowed", {"Pelk/a..b.lsp", "Pelk/..c/"},
                 "\\Pelk\\a..b.lsp\r\n\\Pelk\\..c\\\r\n", kTrue, {"acad.exe", "Pelk/"}},
        ListCase{"file_above_app_is_refused", {"Pelk/a.lsp"}, "\\..\\outside.txt\r\n\\Pelk\\a.lsp\r\n",
                 kFalse, {"acad.exe", "Pelk/"}},
        ListCase{"climb_out_through_a_subfolder_is_refused", {"Pelk/a.lsp"},
                 "\\Pelk\\..\\..\\outside.txt\r\n\\Pelk\\a.lsp\r\n", kFalse, {"acad.exe", "Pelk/"}},
        ListCase{"climb_out_with_slashes_is_refused", {"Pelk/a.lsp"},
                 "\\Pelk/../../outside.txt\r\n\\Pelk\\a.lsp\r\n", kFalse, {"acad.exe", "Pelk/"}},
        ListCase{"folder_above_app_is_refused", {"Pelk/a.lsp"}, "\\..\\Empty\\\r\n\\Pelk\\a.lsp\r\n", kFalse,
                 {"acad.exe", "Pelk/"}},
        ListCase{"climb_to_app_itself_is_refused", {"Pelk/a.lsp"}, "\\Pelk\\..\r\n\\Pelk\\a.lsp\r\n", kFalse,
                 {"acad.exe", "Pelk/"}},
        ListCase{"entry_without_leading_backslash_is_refused", {"Pelk/a.lsp"}, "X.txt\r\n\\Pelk\\a.lsp\r\n",
                 kFalse, {"acad.exe", "Pelk/"}},
        ListCase{"files_that_are_not_the_addons_are_refused", {"Pelk/a.lsp", "Support/acad.lsp", "Pelk-launcher.log"},
                 "\\acad.exe\r\n\\Support\\acad.lsp\r\n\\Support\\\\acad.lsp\r\n\\libpelk_unzip.so\r\n"
                 "\\Pelk-launcher.log\r\n\\Pelk\\a.lsp\r\n",
                 kFalse, {"acad.exe", "Pelk/", "Support/", "Support/acad.lsp", "Pelk-launcher.log"}},
        ListCase{"names_windows_reads_as_other_files_are_refused", {"Pelk/a.lsp", "Support/acad.lsp"},
                 "\\acad.exe.\r\n\\Support\\acad.lsp:x\r\n\\Support\\acad.lsp::$DATA\r\n\\Pelk\\a.lsp\r\n",
                 kFalse, {"acad.exe", "Pelk/", "Support/", "Support/acad.lsp"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The caller names what stayed; folders gone already are no news.
TEST_F(DeleteListedFilesTest, NamesTheFolderLinesThatWereKept) {
  // a keeps a hidden file, b is empty, c holds a subfolder and gone does not exist; only a and c
  // stay.
  MakeTree(dir_, "App", {"Pelk/a/.keep", "Pelk/b/", "Pelk/c/mine/", "Pelk/d.lsp"});
  dir_.Write("App/Pelk/files", "\\Pelk\\a\\\r\n\\Pelk\\b\\\r\n\\Pelk\\c\\\r\n\\Pelk\\gone\\\r\n\\Pelk\\d.lsp\r\n");
  std::vector<std::string> kept;

  // An empty callable fills the fourth parameter; the fifth collects the folder lines that stayed,
  // exactly as they were written in the list.
  EXPECT_EQ(modVarious::DeleteListedFiles(FileSystem::Default(), app(), listPath(), [] {}, &kept), kFalse);

  EXPECT_THAT(kept, ElementsAre("\\Pelk\\a\\", "\\Pelk\\c\\"));
  EXPECT_THAT(TreeListing(dir_, "App"),
              UnorderedElementsAreArray({"acad.exe", "Pelk/", "Pelk/a/", "Pelk/a/.keep", "Pelk/c/", "Pelk/c/mine/"}));
}

// nth selects which matching call fails, with 0 meaning every one.
struct FaultCase {
  const char* name;
  FaultyFileSystem::Op op;
  const char* pathInApp;
  int nth;
  std::vector<std::string> after;
};
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ListWalkFault : public DeleteListedFilesTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ListWalkFault, StopsWithFalseAndClosesTheList) {
  const FaultCase& c = GetParam();
  MakeTree(dir_, "App", {"Pelk/a.lsp", "Pelk/b.lsp", "Pelk/c.lsp"});
  dir_.Write("App/Pelk/files", "\\Pelk\\a.lsp\r\n\\Pelk\\b.lsp\r\n\\Pelk\\c.lsp\r\n");
  FaultyFileSystem files;
  // The fault is keyed on the full native path, so the other files are deleted normally.
  files.FailOn(c.op, app() + c.pathInApp, c.nth);

  EXPECT_EQ(modVarious::DeleteListedFiles(files, app(), listPath()), kFalse);

  EXPECT_THAT(TreeListing(dir_, "App"), UnorderedElementsAreArray(c.after));
  // No handle is left open, so the list was closed on every failure path.
  EXPECT_EQ(files.openFiles(), 0);
}

// With the second line read failing, a.lsp, named on the first line, is already gone, while b, c
// and the list stay. A failed delete of b stops the walk before c. Failing to delete the list
// comes only after every listed file is gone.
INSTANTIATE_TEST_SUITE_P(
    Faults, ListWalkFault,
    ::testing::Values(
        FaultCase{"list_that_cannot_be_opened", FaultyFileSystem::Op::kOpenForReading, "\\Pelk\\files", 0,
                  {"acad.exe", "Pelk/", "Pelk/a.lsp", "Pelk/b.lsp", "Pelk/c.lsp", "Pelk/files"}},
        FaultCase{"list_that_cannot_be_read_to_its_end", FaultyFileSystem::Op::kReadLine, "\\Pelk\\files", 2,
                  {"acad.exe", "Pelk/", "Pelk/b.lsp", "Pelk/c.lsp", "Pelk/files"}},
        FaultCase{"file_that_cannot_be_deleted", FaultyFileSystem::Op::kDeleteFile, "\\Pelk\\b.lsp", 0,
                  {"acad.exe", "Pelk/", "Pelk/b.lsp", "Pelk/c.lsp", "Pelk/files"}},
        FaultCase{"list_that_cannot_be_deleted", FaultyFileSystem::Op::kDeleteFile, "\\Pelk\\files", 0,
                  {"acad.exe", "Pelk/", "Pelk/files"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
