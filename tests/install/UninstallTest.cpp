/*
 * Tests of the Uninstall button on the loaded form, through the Qt form fixture. Each test lays
 * out revision 12 of the add-on in a temporary AutoCAD folder, loads the form, queues answers for
 * the message boxes and clicks Command_Uninstall. It then checks the boxes shown, the status lines
 * (newest first), what is left on disk and which buttons are enabled. Answers must be queued
 * before the click, because the boxes come up during the click's handler.
 */
#include <QTest>

#include "InstalledAddon.h"
#include "WorkflowBoxes.h"
#include "support/Form1Fixture.h"
#include "support/NamedProcess.h"
#include "support/WidgetLookup.h"
#include "support/SymbolicLink.h"

namespace pelk {
namespace {

using test::ShownBox;

// The question asked before anything is removed; text, style and title are compared whole, so a
// change to the wording breaks every test that expects it.
const ShownBox kConfirmation{"Are you sure you like to uninstall Pelk from your system?", 52,
                             "Pelk Launcher"};
// Shown when the walk through the file list could not delete something, such as a listed folder
// that still holds a file the user put there.
const ShownBox kIncomplete{"Some files could not be deleted from the Pelk folder.", 16,
                           "Uninstalling Pelk"};

// The three newest status lines of an uninstall that finished; tests append the older lines, so
// comparing the lists also checks their order.
const QStringList kCompletedTail{"Pelk uninstalled successfully.",
                                 "File association removed successfully!",
                                 "Removing association of .lsp files ... "};

class UninstallTest : public test::Form1Fixture {
 protected:
  void ClickUninstall() { Click("Command_Uninstall"); }
  // Only the lines written since Load, so the lines from loading the form do not take part in the
  // comparisons.
  QStringList NewMessages() const { return MessagesSinceLoad(); }
};

// An acad.lsp that held nothing but the load line is deleted, with no backup left, while the
// Support folder itself stays.
TEST_F(UninstallTest, RemovesTheAddonAndDeletesAScriptLeftBlank) {
  test::LayOutInstalledAddon(dir, 12);
  Load();
  sys.boxes.Answer(box::kYes);

  ClickUninstall();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({kConfirmation}));
  EXPECT_EQ(NewMessages(), kCompletedTail + QStringList({"Pelk files deleted.", "Deleting files ...",
                                                         "AutoCAD is not loaded, uninstall can proceed.",
                                                         "Checking if AutoCAD is still running ..."}));
  EXPECT_FALSE(dir.Exists("Pelk"));
  EXPECT_FALSE(dir.Exists("Support/Pelk.lsp"));
  EXPECT_FALSE(dir.Exists("Support/acad.lsp"));
  EXPECT_FALSE(dir.Exists("Support/acad.lsp_BACKUP"));
  EXPECT_TRUE(dir.Exists("Support"));
  ExpectCompletedButtons();
  EXPECT_FALSE(form->IsUnloaded());
  // The revision read at load is not cleared by the uninstall.
  EXPECT_EQ(form->context().state.InstalledRevision, 12) << "not reset";
}

TEST_F(UninstallTest, KeepsTheUsersOwnScriptLines) {
  test::LayOutInstalledAddon(dir, 12, "(setq a 1)\r\n");
  Load();
  sys.boxes.Answer(box::kYes);

  ClickUninstall();

  // The user's line stays and the load line's place is left as an empty line, hence the extra
  // "\r\n".
  EXPECT_EQ(dir.Read("Support/acad.lsp"), "(setq a 1)\r\n\r\n");
  ExpectCompletedButtons();
}

// With No, no status line is written and nothing on disk changes; Run stays off as it was at load,
// and the other two buttons stay on.
TEST_F(UninstallTest, AnswerNoChangesNothingAndLeavesExecuteDisabled) {
  test::LayOutInstalledAddon(dir, 12);
  Load();
  sys.boxes.Answer(box::kNo);

  ClickUninstall();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({kConfirmation}));
  EXPECT_TRUE(NewMessages().isEmpty());
  EXPECT_TRUE(dir.Exists("Pelk/files"));
  EXPECT_TRUE(dir.Exists("Support/acad.lsp"));
  EXPECT_FALSE(Enabled("Command_Run"));
  EXPECT_TRUE(Enabled("Command_Uninstall"));
  EXPECT_TRUE(Enabled("Command_Check"));
}

TEST_F(UninstallTest, StopsWhileAutoCadStillRuns) {
  test::LayOutInstalledAddon(dir, 12);
  Load();
  test::TempDir elsewhere;
  // A process named acad.exe counts as AutoCAD even when it was started from another folder.
  test::NamedProcess acad(elsewhere.path(), "acad.exe");
  sys.boxes.Answer(box::kYes);

  ClickUninstall();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({kConfirmation, test::kAcadRunningBox}));
  EXPECT_EQ(NewMessages(), QStringList({"AutoCAD is running! Close AutoCAD to continue!",
                                        "Checking if AutoCAD is still running ..."}));
  EXPECT_TRUE(dir.Exists("Pelk/files"));
  EXPECT_FALSE(Enabled("Command_Run"));
  EXPECT_TRUE(Enabled("Command_Uninstall"));
}

TEST_F(UninstallTest, GoesOnWhenAutoCadIsClosedBeforeOk) {
  test::LayOutInstalledAddon(dir, 12);
  Load();
  test::TempDir elsewhere;
  test::NamedProcess acad(elsewhere.path(), "acad.exe");
  sys.boxes.Answer(box::kYes);
  // The hook fires when a box is shown, so ending the process when the warning comes up stands for
  // the user closing AutoCAD before pressing OK; the check then runs again and passes.
  sys.boxes.OnBox([&](const ShownBox& shown) {
    if (shown.title == "Unable to Continue") acad.End();
  });

  ClickUninstall();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({kConfirmation, test::kAcadRunningBox}));
  EXPECT_EQ(StatusMessages().front(), "Pelk uninstalled successfully.");
  EXPECT_TRUE(StatusMessages().contains("AutoCAD is not loaded, uninstall can proceed."));
  EXPECT_FALSE(dir.Exists("Pelk"));
}

TEST_F(UninstallTest, WithoutAFileListOnlyTheLoadLineGoes) {
  test::LayOutInstalledAddon(dir, 12, "(setq a 1)\r\n");
  std::filesystem::remove(dir.Native("Pelk/files"));
  Load();
  sys.boxes.Answer(box::kYes);

  ClickUninstall();

  // Only the four newest lines are compared, because the AutoCAD check lines come before them.
  EXPECT_EQ(NewMessages().mid(0, 4),
            kCompletedTail + QStringList({"File list file (files) missing. Unable to delete files."}));
  EXPECT_TRUE(dir.Exists("Pelk/Pelk.lsp"));
  EXPECT_TRUE(dir.Exists("Support/Pelk.lsp"));
  // Without the list, the add-on's files stay, but the load line still goes from acad.lsp.
  EXPECT_EQ(dir.Read("Support/acad.lsp"), "(setq a 1)\r\n\r\n");
  ExpectCompletedButtons();
}

TEST_F(UninstallTest, AFolderThatKeepsAFileIsReportedAndTheUninstallGoesOn) {
  test::LayOutInstalledAddon(dir, 12);
  // Appending "\Pelk\" to the list makes the add-on folder itself a listed entry, so the notes.txt
  // kept inside it counts as an incomplete removal and brings up kIncomplete.
  dir.Write("Pelk/files", dir.Read("Pelk/files") + "\\Pelk\\\r\n");
  dir.Write("Pelk/notes.txt", "the user's own");
  Load();
  sys.boxes.Answer(box::kYes);

  ClickUninstall();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({kConfirmation, kIncomplete}));
  EXPECT_EQ(NewMessages().mid(0, 5),
            kCompletedTail + QStringList({"Some files could not be deleted from the Pelk folder.",
                                          "Pelk files deleted."}));
  EXPECT_TRUE(dir.Exists("Pelk/notes.txt")) << "the folder stays with the file, without an error";
  EXPECT_FALSE(dir.Exists("Pelk/files"));
  EXPECT_FALSE(dir.Exists("Support/Pelk.lsp"));
  ExpectCompletedButtons();
}

// What the user put into the add-on's folder stays with it, and the uninstall
// still takes the loader and the load line away.
TEST_F(UninstallTest, AFolderHoldingUnlistedThingsIsKeptAndTheUninstallFinishes) {
  test::LayOutInstalledAddon(dir, 12);
  dir.MakeFolder("Pelk/unlisted");
  dir.Write("Pelk/.hidden", "x");
  Load();
  sys.boxes.Answer(box::kYes);

  ClickUninstall();

  // An unlisted folder or hidden file inside the add-on folder only adds a status line; no
  // incomplete-removal box is shown.
  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({kConfirmation}));
  EXPECT_EQ(NewMessages().mid(0, 5),
            kCompletedTail + QStringList({"Pelk files deleted.",
                                          "Pelk folder kept: it holds files that Pelk did not install."}));
  EXPECT_TRUE(dir.Exists("Pelk/unlisted"));
  EXPECT_TRUE(dir.Exists("Pelk/.hidden"));
  EXPECT_FALSE(dir.Exists("Pelk/revision"));
  EXPECT_FALSE(dir.Exists("Support/Pelk.lsp"));
  EXPECT_FALSE(dir.Exists("Support/acad.lsp")) << "the load line is gone with the blank script";
  EXPECT_FALSE(form->IsUnloaded());
  ExpectCompletedButtons();
}

TEST_F(UninstallTest, AStartupScriptThatIsALinkIsLeftAlone) {
  test::LayOutInstalledAddon(dir, 12);
  test::TempDir elsewhere;
  // The link's target holds only the load line, so an uninstall that followed the link would empty
  // or delete that file elsewhere.
  elsewhere.Write("acad.lsp", test::kLoadLine + "\r\n");
  std::filesystem::remove(dir.Native("Support/acad.lsp"));
  test::MakeSymbolicLink(elsewhere.Native("acad.lsp"), dir.Native("Support/acad.lsp"));
  Load();
  sys.boxes.Answer(box::kYes);

  ClickUninstall();

  ASSERT_EQ(sys.boxes.shown().size(), 2u);
  EXPECT_EQ(sys.boxes.shown()[1].title, "Pelk Launcher");
  // The refusal names the link by its path relative to the AutoCAD folder, with Windows
  // separators.
  EXPECT_NE(sys.boxes.shown()[1].text.find("Support\\acad.lsp is a symbolic link"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Native("Support/acad.lsp")));
  EXPECT_EQ(elsewhere.Read("acad.lsp"), test::kLoadLine + "\r\n");
  // Nothing else goes either: the file list and the loader copy are still there.
  EXPECT_TRUE(dir.Exists("Pelk/files"));
  EXPECT_TRUE(dir.Exists("Support/Pelk.lsp"));
  EXPECT_FALSE(form->IsUnloaded());
}

}  // namespace
}  // namespace pelk
