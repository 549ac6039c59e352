// Uninstall from the click to its last status line, on the machine's own
// files and processes and without the window, so that it runs on every
// system the platform layer is built for.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "HandlerRun.h"
#include "InstalledAddon.h"
#include "WorkflowBoxes.h"
#include "files/TreeListing.h"
#include "install/CommandUninstall.h"
#include "platform/LauncherFiles.h"
#include "support/FaultyFileSystem.h"
#include "support/NamedProcess.h"
#include "support/SymbolicLink.h"

namespace pelk {
namespace {

using test::FaultyFileSystem;
using test::ShownBox;
using Lines = std::vector<std::string>;
using Op = FaultyFileSystem::Op;

const ShownBox kConfirmation{"Are you sure you like to uninstall Pelk from your system?", 52, "Pelk Launcher"};
const ShownBox kIncomplete{"Some files could not be deleted from the Pelk folder.", 16, "Uninstalling Pelk"};

const Lines kAcadClosed{"AutoCAD is not loaded, uninstall can proceed.", "Checking if AutoCAD is still running ..."};
const Lines kAcadStillRuns{"AutoCAD is running! Close AutoCAD to continue!",
                           "Checking if AutoCAD is still running ..."};

// The status lines of an uninstall that found its file list, newest first:
// those of the removal between "Deleting files ..." and the association's,
// and those of the check for AutoCAD.
Lines CompletedLines(const Lines& removal, const Lines& acadCheck = kAcadClosed) {
  Lines lines{"Pelk uninstalled successfully.", "File association removed successfully!",
              "Removing association of .lsp files ... "};
  lines.insert(lines.end(), removal.begin(), removal.end());
  lines.push_back("Deleting files ...");
  lines.insert(lines.end(), acadCheck.begin(), acadCheck.end());
  return lines;
}

std::string KeptLine(const std::string& folder) {
  return "Folder kept: " + folder + " holds files that Pelk did not install.";
}

// Revision 12 installed in an AutoCAD folder, with the user's own lines
// before the load line in acad.lsp, and a launcher that found both at start.
struct UninstallScene {
  explicit UninstallScene(const std::string& userLines = "") {
    test::LayOutInstalledAddon(app, 12, userLines);
    run.ctx.state.InstalledRevision = 12;
  }

  // Clicks Uninstall and gives answer to the confirmation.
  void Click(int answer) {
    run.sys.boxes.Answer(answer);
    Command_uninstall_Click(run.ctx);
  }

  std::vector<std::string> Left() const { return test::TreeListing(app, ""); }
  std::map<std::string, std::string> Content() const { return test::TreeContent(app.path()); }
  const std::vector<ShownBox>& Boxes() const { return run.sys.boxes.shown(); }
  Lines StatusMessages() const { return run.window.StatusMessages(); }

  // Execute stays off and nothing else of the window or the folder changed.
  void ExpectUntouched(const std::map<std::string, std::string>& before) const {
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(run.window.buttonEnabled, (std::map<Button, bool>{{Button::Run, false}}));
    EXPECT_TRUE(run.window.repaintedButtons.empty());
    EXPECT_FALSE(run.window.unloaded);
  }

  // Install and Uninstall stay off until the next start; AutoCAD can be run.
  void ExpectCompleted() const {
    EXPECT_EQ(run.window.buttonEnabled,
              (std::map<Button, bool>{{Button::Check, false}, {Button::Uninstall, false}, {Button::Run, true}}));
    EXPECT_EQ(run.window.repaintedButtons, (std::vector<Button>{Button::Check, Button::Uninstall}));
    EXPECT_TRUE(run.window.labels.empty());
    EXPECT_FALSE(run.window.unloaded);
    EXPECT_EQ(run.ctx.state.InstalledRevision, 12) << "kept as read at start";
  }

  test::TempDir app;
  FaultyFileSystem files;  // the machine's own until a fault is set
  test::HandlerRun run{app.path(), {}, files};
};

struct CompletedCase {
  const char* name;
  std::string userLines;
  std::function<void(UninstallScene&)> arrange;  // what stands in the way
  std::vector<ShownBox> boxes;
  Lines removal;                  // see CompletedLines
  std::vector<std::string> left;  // everything in the AutoCAD folder afterwards
};
void PrintTo(const CompletedCase& c, std::ostream* out) { *out << c.name; }

const CompletedCase kCompletedCases[] = {
    {"a_script_left_blank_is_deleted", "", [](UninstallScene&) {}, {kConfirmation}, {"Pelk files deleted."},
     {"Support/", "acad.exe"}},
    {"the_users_own_lines_stay", "(setq a 1)\r\n", [](UninstallScene&) {}, {kConfirmation},
     {"Pelk files deleted."}, {"Support/", "Support/acad.lsp", "acad.exe"}},
    {"an_unlisted_folder_keeps_the_addon_folder", "", [](UninstallScene& s) { s.app.MakeFolder("Pelk/unlisted"); },
     {kConfirmation}, {"Pelk files deleted.", "Pelk folder kept: it holds files that Pelk did not install."},
     {"Pelk/", "Pelk/unlisted/", "Support/", "acad.exe"}},
    // A listed folder that holds what Pelk did not install stays, with the
    // folders above it, and the walk goes on to the end of the list.
    {"a_listed_folder_that_keeps_an_unlisted_file", "",
     [](UninstallScene& s) { s.app.Write("Pelk/tools/notes.txt", "the user's own"); }, {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted.",
      "Pelk folder kept: it holds files that Pelk did not install.", KeptLine("\\Pelk\\tools\\")},
     {"Pelk/", "Pelk/tools/", "Pelk/tools/notes.txt", "Support/", "acad.exe"}},
    {"a_listed_folder_that_keeps_an_unlisted_folder", "",
     [](UninstallScene& s) { s.app.MakeFolder("Pelk/tools/icons/unlisted"); }, {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted.",
      "Pelk folder kept: it holds files that Pelk did not install.", KeptLine("\\Pelk\\tools\\"),
      KeptLine("\\Pelk\\tools\\icons\\")},
     {"Pelk/", "Pelk/tools/", "Pelk/tools/icons/", "Pelk/tools/icons/unlisted/", "Support/", "acad.exe"}},
    {"a_listed_folder_that_keeps_a_hidden_file", "", [](UninstallScene& s) { s.app.Write("Pelk/tools/.keep", ""); },
     {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted.",
      "Pelk folder kept: it holds files that Pelk did not install.", KeptLine("\\Pelk\\tools\\")},
     {"Pelk/", "Pelk/tools/", "Pelk/tools/.keep", "Support/", "acad.exe"}},
    // The walk stops at a file the file system will not delete; the list
    // stays for the next walk, and the revision file, gone first, leaves the
    // add-on not installed.
    {"a_listed_file_that_cannot_be_deleted", "",
     [](UninstallScene& s) { s.files.FailOn(Op::kDeleteFile, s.app.path() + "\\Pelk\\tools\\draw.lsp"); },
     {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted."},
     {"Pelk/", "Pelk/Pelk.lsp", "Pelk/files", "Pelk/tools/", "Pelk/tools/draw.lsp", "Support/", "acad.exe"}},
};

class UninstallCompletesTest : public ::testing::TestWithParam<CompletedCase> {};

// The listed files, the add-on folder and the loader copy go, the load line
// goes from acad.lsp; what cannot go is reported and the uninstall goes on.
TEST_P(UninstallCompletesTest, RemovesWhatItCanAndTakesTheLoadLineOut) {
  UninstallScene scene(GetParam().userLines);
  GetParam().arrange(scene);

  scene.Click(box::kYes);

  EXPECT_EQ(scene.Boxes(), GetParam().boxes);
  EXPECT_EQ(scene.StatusMessages(), CompletedLines(GetParam().removal));
  EXPECT_EQ(scene.Left(), GetParam().left);
  if (!GetParam().userLines.empty()) {
    EXPECT_EQ(scene.app.Read("Support/acad.lsp"), GetParam().userLines + "\r\n") << "the load line's line left empty";
  }
  scene.ExpectCompleted();
  EXPECT_EQ(scene.files.openFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Folders, UninstallCompletesTest, ::testing::ValuesIn(kCompletedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UninstallAnswerTest, NoChangesNothing) {
  UninstallScene scene("(setq a 1)\r\n");
  const auto before = scene.Content();

  scene.Click(box::kNo);

  EXPECT_EQ(scene.Boxes(), std::vector<ShownBox>({kConfirmation}));
  EXPECT_TRUE(scene.StatusMessages().empty());
  scene.ExpectUntouched(before);
}

// Where the system compares file names without case (Windows), AutoCAD
// started as ACAD.EXE is acad.exe.
const bool kCapitalsAreAcad = SameFileName("ACAD.EXE", "acad.exe");

struct RunningCase {
  const char* name;
  const char* imageName;
  bool endedWhileWarned;
  std::vector<ShownBox> boxes;
  Lines acadCheck;  // the status lines of the check, newest first
  bool stops;
};
void PrintTo(const RunningCase& c, std::ostream* out) { *out << c.name; }

const RunningCase kRunningCases[] = {
    {"still_running_after_ok", "acad.exe", false, {kConfirmation, test::kAcadRunningBox}, kAcadStillRuns, true},
    {"closed_before_ok", "acad.exe", true, {kConfirmation, test::kAcadRunningBox},
     {"AutoCAD is not loaded, uninstall can proceed.", "AutoCAD is running! Close AutoCAD to continue!",
      "Checking if AutoCAD is still running ..."},
     false},
    {"started_in_capitals", "ACAD.EXE", false,
     kCapitalsAreAcad ? std::vector<ShownBox>{kConfirmation, test::kAcadRunningBox}
                      : std::vector<ShownBox>{kConfirmation},
     kCapitalsAreAcad ? kAcadStillRuns : kAcadClosed, kCapitalsAreAcad},
};

class UninstallWhileAcadRunsTest : public ::testing::TestWithParam<RunningCase> {};

TEST_P(UninstallWhileAcadRunsTest, StopsWithItsBoxUntilAutoCadIsClosed) {
  UninstallScene scene;
  const auto before = scene.Content();
  test::TempDir elsewhere;
  test::NamedProcess acad(elsewhere.path(), GetParam().imageName);
  if (GetParam().endedWhileWarned) {
    scene.run.sys.boxes.OnBox([&](const ShownBox& shown) {
      if (shown.title == test::kAcadRunningBox.title) acad.End();
    });
  }

  scene.Click(box::kYes);

  EXPECT_EQ(scene.Boxes(), GetParam().boxes);
  if (GetParam().stops) {
    EXPECT_EQ(scene.StatusMessages(), GetParam().acadCheck);
    scene.ExpectUntouched(before);
  } else {
    EXPECT_EQ(scene.StatusMessages(), CompletedLines({"Pelk files deleted."}, GetParam().acadCheck));
    EXPECT_EQ(scene.Left(), std::vector<std::string>({"Support/", "acad.exe"}));
    scene.ExpectCompleted();
  }
}

INSTANTIATE_TEST_SUITE_P(Processes, UninstallWhileAcadRunsTest, ::testing::ValuesIn(kRunningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is removed through a linked support folder, not even the loader
// copy in it.
TEST(UninstallLinkTest, ASupportFolderThatIsALinkIsLeftAlone) {
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  UninstallScene scene("(setq a 1)\r\n");
  test::TempDir elsewhere;
  std::filesystem::rename(scene.app.Native("Support"), elsewhere.Native("Support"));
  test::MakeSymbolicLink(elsewhere.Native("Support"), scene.app.Native("Support"));
  const auto before = scene.Content();
  const auto linked = test::TreeContent(elsewhere.path());

  scene.Click(box::kYes);

  ASSERT_EQ(scene.Boxes().size(), 2u);
  EXPECT_EQ(scene.Boxes()[1].title, "Pelk Launcher");
  EXPECT_EQ(scene.Boxes()[1].text.rfind("AutoCAD's support folder Support is a symbolic link.", 0), 0u);
  EXPECT_EQ(scene.Content(), before);
  EXPECT_EQ(test::TreeContent(elsewhere.path()), linked);
}

struct TrappedCase {
  const char* name;
  Op op;
  const char* pathInApp;  // after {App} and a backslash
  const char* lastLine;   // the newest status line
  bool loaderStays;
};
void PrintTo(const TrappedCase& c, std::ostream* out) { *out << c.name; }

const TrappedCase kTrappedCases[] = {
    {"loader_copy_cannot_be_deleted", Op::kDeleteFile, "Support\\Pelk.lsp", "Deleting files ...", true},
    // The backup of acad.lsp stays for the next start to clear away.
    {"start_up_script_cannot_be_replaced", Op::kRename, "Support\\acad.lsp",
     "Removing association of .lsp files ... ", false},
};

class UninstallFailureTest : public ::testing::TestWithParam<TrappedCase> {};

// A failure outside the walk through the list ends in the error report and
// the window closes; what was done stays done.
TEST_P(UninstallFailureTest, EndsInTheErrorReportAndUnloadsTheWindow) {
  UninstallScene scene("(setq a 1)\r\n");
  scene.files.FailOn(GetParam().op, scene.app.path() + "\\" + GetParam().pathInApp);

  scene.Click(box::kYes);

  ASSERT_EQ(scene.Boxes().size(), 2u);
  EXPECT_EQ(scene.Boxes()[0], kConfirmation);
  const ShownBox& report = scene.Boxes()[1];
  EXPECT_EQ(report.title, "Command_uninstall_Click");
  EXPECT_EQ(report.style, 16);
  EXPECT_TRUE(report.text.starts_with("Error #70\n\n")) << report.text;
  EXPECT_NE(report.text.find(GetParam().pathInApp), std::string::npos) << "names the path: " << report.text;
  EXPECT_TRUE(scene.run.window.unloaded);
  EXPECT_FALSE(scene.run.window.buttonEnabled[Button::Run]);
  EXPECT_EQ(scene.StatusMessages().front(), GetParam().lastLine);
  EXPECT_FALSE(scene.app.Exists("Pelk")) << "the files removed before stay removed";
  EXPECT_EQ(scene.app.Read("Support/acad.lsp"), "(setq a 1)\r\n" + test::kLoadLine + "\r\n");
  EXPECT_EQ(scene.app.Exists("Support/Pelk.lsp"), GetParam().loaderStays);
  EXPECT_EQ(scene.files.openFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, UninstallFailureTest, ::testing::ValuesIn(kTrappedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
