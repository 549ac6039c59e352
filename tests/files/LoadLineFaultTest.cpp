/*
 * Checks that RegisterLoadLine, UnregisterLoadLine and DeleteFileIfBlank throw RuntimeError when a
 * FaultyFileSystem makes one step fail. The script must then be left as it was, and nothing
 * half-made may remain beside it. The removal table follows removal's steps: reading acad.lsp,
 * copying it to a backup whose name starts with acad.lsp_BACKUP and carries a numeric suffix,
 * reading the backup, creating, writing and closing the new script, renaming it, and deleting the
 * backup. Registration appends to a copy that is renamed over the script. Each case checks the
 * script's bytes, the other names left in Support, and that the fault file system reports no open
 * file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "files/DeleteFileIfBlank.h"
#include "files/LoadLine.h"
#include "files/TreeListing.h"
#include "platform/RuntimeError.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

// The exact line that registration writes for the name "Pelk", spliced into kScript below.
#define LOAD_LINE "(load \"Pelk.lsp \")"

namespace pelk {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using test::FaultyFileSystem;
using test::TreeListing;
using Op = FaultyFileSystem::Op;

// Three lines, the last ending in a lone CR; after a finished removal the text would read "(setq a
// 1)\r\n\r\n(setq b 2)\r\n", as the test on a backup that cannot be deleted shows.
const char kScript[] = "(setq a 1)\r\n" LOAD_LINE "\r\n(setq b 2)\r";

// The Support folder's names with the unique suffix of temporary files and
// backups cut off.
std::vector<std::string> NamesWithoutSuffix(const test::TempDir& dir) {
  std::vector<std::string> names;
  for (const std::string& name : TreeListing(dir, "Support")) {
    // For example, "acad.lsp_BACKUP.123-45" becomes "acad.lsp_BACKUP"; names without such a suffix
    // pass through unchanged.
    names.push_back(std::regex_replace(name, std::regex("\\.[0-9]+-[0-9]+$"), ""));
  }
  return names;
}

std::string BackupName(const test::TempDir& dir) {
  for (const std::string& name : TreeListing(dir, "Support")) {
    // Returns the first suffixed backup, with the bare name as a fallback when none is listed.
    if (name.starts_with("acad.lsp_BACKUP.")) return "Support/" + name;
  }
  return "Support/acad.lsp_BACKUP";
}

class LoadLineFaultTest : public ::testing::Test {
 protected:
  LoadLineFaultTest() { dir_.MakeFolder("Support"); }

  // The trailing backslash lets file names be appended directly, and passed alone to FailOn it
  // matches every file in the folder.
  std::string support() const { return dir_.path() + "\\Support\\"; }

  test::TempDir dir_;
  // Works on the real temporary folder, so dir_ reads back whatever files_ wrote.
  FaultyFileSystem files_;
};

struct RemovalFault {
  const char* name;
  Op op;
  const char* pathInSupport;  // "" for every path in the support folder
  int nth;                    // 0: every matching call
  bool backupMade;
};
void PrintTo(const RemovalFault& c, std::ostream* out) { *out << c.name; }

class RemovalFaultTest : public LoadLineFaultTest, public ::testing::WithParamInterface<RemovalFault> {};

TEST_P(RemovalFaultTest, LeavesTheScriptAsItWas) {
  const RemovalFault& c = GetParam();
  dir_.Write("Support/acad.lsp", kScript);
  // For example, kWrite with nth 1 fails the first write to any file in Support, and with nth 4 it
  // fails the fourth.
  files_.FailOn(c.op, support() + c.pathInSupport, c.nth);

  EXPECT_THROW(modVarious::UnregisterLoadLine(files_, support(), "Pelk"), RuntimeError);

  EXPECT_EQ(dir_.Read("Support/acad.lsp"), kScript);
  // Faults from the new script's creation onward come after the backup exists, so it must remain
  // and still hold kScript.
  const std::vector<std::string> left =
      c.backupMade ? std::vector<std::string>{"acad.lsp", "acad.lsp_BACKUP"}
                   : std::vector<std::string>{"acad.lsp"};
  EXPECT_THAT(NamesWithoutSuffix(dir_), ElementsAreArray(left));
  if (c.backupMade) {
    EXPECT_EQ(dir_.Read(BackupName(dir_)), kScript);
  }
  EXPECT_EQ(files_.openFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RemovalFaultTest,
    ::testing::Values(RemovalFault{"script_unreadable", Op::kReadLine, "acad.lsp", 1, false},
                      RemovalFault{"backup_cannot_be_made", Op::kCopyToNewFile, "acad.lsp_BACKUP", 0, false},
                      RemovalFault{"backup_unreadable", Op::kReadLine, "acad.lsp_BACKUP", 2, true},
                      RemovalFault{"new_script_cannot_be_created", Op::kCreateNewFile, "", 0, true},
                      RemovalFault{"first_write_fails", Op::kWrite, "", 1, true},
                      RemovalFault{"last_write_fails", Op::kWrite, "", 4, true},
                      RemovalFault{"close_fails", Op::kClose, "", 0, true},
                      RemovalFault{"rename_fails", Op::kRename, "", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadLineFaultTest, RemovalInReadOnlySupportFolderChangesNothing) {
  dir_.Write("Support/acad.lsp", kScript);
  // The read-only folder stops removal before any backup is made, so acad.lsp is the only name
  // left.
  files_.MakeReadOnly(support());
  EXPECT_THROW(modVarious::UnregisterLoadLine(files_, support(), "Pelk"), RuntimeError);
  EXPECT_EQ(dir_.Read("Support/acad.lsp"), kScript);
  EXPECT_THAT(TreeListing(dir_, "Support"), ElementsAre("acad.lsp"));
}

TEST_F(LoadLineFaultTest, BackupThatCannotBeDeletedStaysBesideTheNewScript) {
  dir_.Write("Support/acad.lsp", kScript);
  // Only the backup's deletion fails, so the rewrite is already in place: the load line's line is
  // left empty and the final lone CR has become CR LF. The call still throws.
  files_.FailOn(Op::kDeleteFile, support() + "acad.lsp_BACKUP");
  EXPECT_THROW(modVarious::UnregisterLoadLine(files_, support(), "Pelk"), RuntimeError);
  EXPECT_EQ(dir_.Read("Support/acad.lsp"), "(setq a 1)\r\n\r\n(setq b 2)\r\n");
  EXPECT_EQ(dir_.Read(BackupName(dir_)), kScript);
}

TEST_F(LoadLineFaultTest, NothingIsWrittenWhenThereIsNothingToChange) {
  // The active load line is already there, followed by a comment, so registration in the read-only
  // folder must succeed without writing; the same holds for removal once the script lacks the
  // line.
  dir_.Write("Support/acad.lsp", "(setq a 1)\r\n" LOAD_LINE " ; loads Pelk");
  files_.MakeReadOnly(support());
  modVarious::RegisterLoadLine(files_, support(), "Pelk");
  dir_.Write("Support/acad.lsp", "(setq a 1)\r\n");
  modVarious::UnregisterLoadLine(files_, support(), "Pelk");
  EXPECT_THAT(TreeListing(dir_, "Support"), ElementsAre("acad.lsp"));
}

TEST_F(LoadLineFaultTest, NewScriptThatFailsHalfWayIsNotLeftBehind) {
  // With no script present, registration creates one; the failing close must not leave that
  // half-written file behind, so the folder stays empty.
  files_.FailOn(Op::kClose, support());
  EXPECT_THROW(modVarious::RegisterLoadLine(files_, support(), "Pelk"), RuntimeError);
  EXPECT_THAT(TreeListing(dir_, "Support"), IsEmpty());
  EXPECT_EQ(files_.openFiles(), 0);
}

struct RegistrationFault {
  const char* name;
  Op op;
  int nth;
};
void PrintTo(const RegistrationFault& c, std::ostream* out) { *out << c.name; }

class RegistrationFaultTest : public LoadLineFaultTest,
                              public ::testing::WithParamInterface<RegistrationFault> {};

// The load line is added to a copy beside the script, which is renamed over
// it: a full disk or a failed rename never leaves a script cut short.
TEST_P(RegistrationFaultTest, LeavesTheScriptByteForByteAsItWas) {
  const RegistrationFault& c = GetParam();
  // No final line break, so registration writes a break and then the load line; these are writes 1
  // and 2 in the table below.
  const std::string script = "(setq a 1)\r\n(setq b 2)";
  dir_.Write("Support/acad.lsp", script);
  files_.FailOn(c.op, support(), c.nth);

  EXPECT_THROW(modVarious::RegisterLoadLine(files_, support(), "Pelk"), RuntimeError);

  EXPECT_EQ(dir_.Read("Support/acad.lsp"), script);
  EXPECT_THAT(TreeListing(dir_, "Support"), ElementsAre("acad.lsp"));
  EXPECT_EQ(files_.openFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RegistrationFaultTest,
    ::testing::Values(RegistrationFault{"copy_cannot_be_made", Op::kCopyToNewFile, 0},
                      RegistrationFault{"copy_cannot_be_opened", Op::kOpenForAppending, 0},
                      RegistrationFault{"line_break_write_fails", Op::kWrite, 1},
                      RegistrationFault{"load_line_write_fails", Op::kWrite, 2},
                      RegistrationFault{"close_fails", Op::kClose, 0},
                      RegistrationFault{"rename_fails", Op::kRename, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadLineFaultTest, RegistrationInReadOnlySupportFolderChangesNothing) {
  // With no script, creating one fails and nothing is left; afterwards, with a script, the copy
  // beside it cannot be made.
  files_.MakeReadOnly(support());
  EXPECT_THROW(modVarious::RegisterLoadLine(files_, support(), "Pelk"), RuntimeError);
  EXPECT_THAT(TreeListing(dir_, "Support"), IsEmpty());

  dir_.Write("Support/acad.lsp", "(setq a 1)\r\n");
  EXPECT_THROW(modVarious::RegisterLoadLine(files_, support(), "Pelk"), RuntimeError);
  EXPECT_EQ(dir_.Read("Support/acad.lsp"), "(setq a 1)\r\n");
}

TEST_F(LoadLineFaultTest, BlankScriptThatCannotBeDeletedStays) {
  dir_.Write("Support/acad.lsp", "\r\n");
  files_.MakeReadOnly(support());
  // "\r\n" counts as blank, so the script would be deleted; the read-only folder makes that throw,
  // and the handle used to check the script is closed anyway.
  EXPECT_THROW(modFile::DeleteFileIfBlank(files_, support() + "acad.lsp"), RuntimeError);
  EXPECT_EQ(dir_.Read("Support/acad.lsp"), "\r\n");
  EXPECT_EQ(files_.openFiles(), 0);
}

}  // namespace
}  // namespace pelk
