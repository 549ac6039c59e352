/*
 * Checks CleanUpInterruptedRun on a temporary AutoCAD folder. Parameterized leftover cases plant
 * names beside acad.exe and Support/ and compare the whole listing afterwards. A link case checks
 * that links under those names are removed without touching their targets. Recovery cases plant a
 * half-finished update's staging folder and compare every file's content, which is rolled back or
 * kept depending on where the new revision file stands.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "files/TreeListing.h"
#include "install/InterruptedRunCleanup.h"
#include "support/TempDir.h"
#include "support/SymbolicLink.h"

namespace pelk {
namespace {

using ::testing::ElementsAreArray;
using test::MakeTree;
using test::TreeListing;

struct LeftoverCase {
  const char* name;
  std::vector<std::string> before;  // beside acad.exe and Support/acad.lsp unless named
  std::vector<std::string> after;   // everything in the folder
};
// Lets gtest print only the case name in failure output instead of dumping the struct.
void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.name; }

class LeftoverCleanup : public ::testing::TestWithParam<LeftoverCase> {};

// A trailing slash marks a folder. ElementsAreArray also compares order, so each after list is
// written in the listing's byte order: dot names first, uppercase before lowercase.
TEST_P(LeftoverCleanup, RemovesOnlyWhatTheLauncherLeft) {
  test::TempDir app;
  MakeTree(app, "", {"acad.exe", "Support/"});
  MakeTree(app, "", GetParam().before);

  CleanUpInterruptedRun(FileSystem::Default(), app.path());

  EXPECT_THAT(TreeListing(app, ""), ElementsAreArray(GetParam().after));
}

// Removed names are a dot-led staging folder or partial download with a digits-dash-digits suffix,
// Pelk.zip, and _NEW or _BACKUP script copies in Support. A different suffix, a missing dot, a
// deeper folder or an extra extension keeps the entry.
INSTANTIATE_TEST_SUITE_P(
    Leftovers, LeftoverCleanup,
    ::testing::Values(
        LeftoverCase{"staging_folders_with_their_content",
                     {"Support/acad.lsp", ".Pelk.staging.41-0/tree/Pelk/a.lsp", ".Pelk.staging.7-3/"},
                     {"Support/", "Support/acad.lsp", "acad.exe"}},
        LeftoverCase{"package_and_partial_downloads",
                     {"Support/acad.lsp", "Pelk.zip", ".Pelk.zip.4711-0.part"},
                     {"Support/", "Support/acad.lsp", "acad.exe"}},
        LeftoverCase{"temporary_files_and_backups_in_support",
                     {"Support/acad.lsp", "Support/acad.lsp_NEW", "Support/acad.lsp_NEW.12-0",
                      "Support/Pelk.lsp_NEW.12-1", "Support/acad.lsp_BACKUP.12-2", "Support/acad.lsp_BACKUP"},
                     {"Support/", "Support/acad.lsp", "acad.exe"}},
        LeftoverCase{"names_that_are_not_the_launchers_stay",
                     {"Support/acad.lsp", "Support/acad.lsp_NEWER", "Support/acad.lsp_NEW.mine", "Pelk.zip.old",
                      ".Pelk.staging", ".Pelk.stagingX/", "Pelk/.Pelk.staging.1-0/", "Pelk.zip.1-0.part"},
                     {".Pelk.staging", ".Pelk.stagingX/", "Pelk.zip.1-0.part", "Pelk.zip.old", "Pelk/",
                      "Pelk/.Pelk.staging.1-0/", "Support/", "Support/acad.lsp", "Support/acad.lsp_NEW.mine",
                      "Support/acad.lsp_NEWER", "acad.exe"}},
        LeftoverCase{"backup_goes_back_when_the_script_is_missing",
                     {"Support/acad.lsp_BACKUP", "Support/acad.lsp_NEW.3-0"},
                     {"Support/", "Support/acad.lsp", "acad.exe"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeftoverCleanupTest, ALinkLeftUnderOurNameIsRemovedNotFollowed) {
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  test::TempDir app;
  test::TempDir elsewhere;
  MakeTree(app, "", {"acad.exe", "Support/"});
  // Laid out as an update's journal and backup would be.
  MakeTree(elsewhere, "", {"kept/a.txt", "kept/journal", "kept/revision", "kept/backup/evil.lsp", "script"});
  // The staging name and the backup name both point outside the app folder.
  test::MakeSymbolicLink(elsewhere.Native("kept"), app.Native(".Pelk.staging.1-0"));
  test::MakeSymbolicLink(elsewhere.Native("script"), app.Native("Support/acad.lsp_BACKUP"));

  CleanUpInterruptedRun(FileSystem::Default(), app.path());

  // Both links are gone and no acad.lsp appears, so the linked backup was not moved in as the
  // script.
  EXPECT_THAT(TreeListing(app, ""), ElementsAreArray({"Support/", "acad.exe"}))
      << "a backup that is a link is never put in place of the script";
  // The targets are untouched, so the links themselves were removed rather than the folders they
  // point at being emptied.
  EXPECT_THAT(TreeListing(elsewhere, ""), ElementsAreArray({"kept/", "kept/a.txt", "kept/backup/", "kept/backup/evil.lsp",
                                                             "kept/journal", "kept/revision", "script"}));
}

struct RecoveryCase {
  const char* name;
  const char* revisionAt;  // where the new revision file stands
  std::map<std::string, std::string> after;  // the AutoCAD folder byte for byte
};
void PrintTo(const RecoveryCase& c, std::ostream* out) { *out << c.name; }

class InterruptedUpdate : public ::testing::TestWithParam<RecoveryCase> {};

// An update killed half-way left its staging folder as the swap lays it out:
// the journal of what it added, the backup of what it moved aside, the mark
// that new content was moving in, the start-up script as it was, and the
// revision file until it is put in place. The next start goes back to the old revision or on to the new one.
TEST_P(InterruptedUpdate, IsFinishedTheWayItsRevisionFileSays) {
  // The new content is already in place: Pelk.lsp and sub/a.lsp say new and the script has gained
  // a line, while the backup holds revision 3's files.
  const std::string staging = ".Pelk.staging.1-0/";
  test::TempDir app;
  app.Write("acad.exe", "");
  app.Write("Pelk/Pelk.lsp", "new");
  app.Write("Pelk/sub/a.lsp", "new");
  app.Write("Support/acad.lsp", "old\r\nnew\r\n");
  // Lists what the update added, each file before the folder holding it, as \Pelk\sub\a.lsp before
  // \Pelk\sub\.
  app.Write(staging + "journal",
            "\\Pelk\\sub\\a.lsp\r\n\\Pelk\\sub\\\r\n\\Pelk\\Pelk.lsp\r\n\\Support\\Pelk.lsp\r\n");
  app.Write(staging + "moving-in", "");
  app.Write(staging + "backup/Pelk/revision", "3\r\n");
  app.Write(staging + "backup/Pelk/Pelk.lsp", "old");
  app.Write(staging + "acad.lsp.backup", "old\r\n");
  // Revision 5 goes either into the staging folder, still waiting, or over Pelk/revision, already
  // in place.
  app.Write(GetParam().revisionAt, "5\r\n");

  CleanUpInterruptedRun(FileSystem::Default(), app.path());

  // TreeContent maps each path to its bytes and each folder to <folder>, so the staging folder
  // must be gone in both outcomes.
  EXPECT_EQ(test::TreeContent(app.path()), GetParam().after);
}

// Rolled back: journal entries such as Pelk/sub go, the backup's revision 3 and Pelk.lsp return,
// and the script drops its new line. Kept: the new files, revision 5 and the grown script stay.
INSTANTIATE_TEST_SUITE_P(
    Journals, InterruptedUpdate,
    ::testing::Values(RecoveryCase{"rolled_back_while_the_revision_file_waits",
                                   ".Pelk.staging.1-0/revision",
                                   {{"Pelk/", "<folder>"},
                                    {"Pelk/Pelk.lsp", "old"},
                                    {"Pelk/revision", "3\r\n"},
                                    {"Support/", "<folder>"},
                                    {"Support/acad.lsp", "old\r\n"},
                                    {"acad.exe", ""}}},
                      RecoveryCase{"kept_once_the_revision_file_is_in_place",
                                   "Pelk/revision",
                                   {{"Pelk/", "<folder>"},
                                    {"Pelk/Pelk.lsp", "new"},
                                    {"Pelk/revision", "5\r\n"},
                                    {"Pelk/sub/", "<folder>"},
                                    {"Pelk/sub/a.lsp", "new"},
                                    {"Support/", "<folder>"},
                                    {"Support/acad.lsp", "old\r\nnew\r\n"},
                                    {"acad.exe", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
