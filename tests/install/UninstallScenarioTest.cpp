// Uninstall from the click to its last status line, on the machine's own
// files and processes, through the driver this program is built with.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "InstalledAddon.h"
#include "WorkflowBoxes.h"
#include "WorkflowDriver.h"
#include "files/TreeListing.h"
#include "platform/LauncherFiles.h"
#include "support/FaultyFileSystem.h"
#include "support/NamedProcess.h"
#include "support/SymbolicLink.h"
#include "support/UnreachableAddresses.h"

namespace pelk {
namespace {

using test::FaultyFileSystem;
using test::ShownBox;
using Lines = std::vector<std::string>;
using Op = FaultyFileSystem::Op;

const ShownBox kConfirmation{"Are you sure you like to uninstall Pelk from your system?", 52, "Pelk Launcher"};
const ShownBox kIncomplete{"Some files could not be deleted from the Pelk folder.", 16, "Uninstalling Pelk"};

const char* const kDeleting = "Deleting files ...";
const Lines kAcadClosed{"AutoCAD is not loaded, uninstall can proceed.", "Checking if AutoCAD is still running ..."};
const Lines kAcadStillRuns{"AutoCAD is running! Close AutoCAD to continue!",
                           "Checking if AutoCAD is still running ..."};

// The status lines of an uninstall that went on past the check for AutoCAD,
// newest first: those of the removal of the files before the association's,
// and those of the check.
Lines CompletedLines(const Lines& removal, const Lines& acadCheck = kAcadClosed) {
  Lines lines{"Pelk uninstalled successfully.", "File association removed successfully!",
              "Removing association of .lsp files ... "};
  lines.insert(lines.end(), removal.begin(), removal.end());
  lines.insert(lines.end(), acadCheck.begin(), acadCheck.end());
  return lines;
}

std::string KeptLine(const std::string& folder) {
  return "Folder kept: " + folder + " holds files that Pelk did not install.";
}

// Revision 12 installed in an AutoCAD folder, with the user's own lines
// before the load line in acad.lsp, and a launcher started on it once the
// scene is set.
struct UninstallScene {
  explicit UninstallScene(const std::string& userLines = "") { test::LayOutInstalledAddon(app, 12, userLines); }

  void Start() { launcher = test::StartLauncher({app.path(), test::UnreachableAddresses(), files, 12}); }

  // Clicks Uninstall and gives answer to the confirmation.
  void Click(int answer) {
    launcher->sys().boxes.Answer(answer);
    launcher->ClickUninstall();
  }

  std::vector<std::string> Left() const { return test::TreeListing(app, ""); }
  std::map<std::string, std::string> Content() const { return test::TreeContent(app.path()); }
  const std::vector<ShownBox>& Boxes() const { return launcher->sys().boxes.shown(); }
  Lines StatusMessages() const { return launcher->StatusMessages(); }

  // Execute stays off and nothing else of the window or the folder changed.
  void ExpectUntouched(const std::map<std::string, std::string>& before) const {
    EXPECT_EQ(Content(), before);
    launcher->ExpectButtons({{Button::Run, false}});
    launcher->ExpectRepainted({});
    EXPECT_FALSE(launcher->Unloaded());
  }

  // Install and Uninstall stay off until the next start; AutoCAD can be run.
  void ExpectCompleted() const {
    launcher->ExpectButtons({{Button::Check, false}, {Button::Uninstall, false}, {Button::Run, true}});
    launcher->ExpectRepainted({Button::Check, Button::Uninstall});
    launcher->ExpectLabelsUnchanged();
    EXPECT_FALSE(launcher->Unloaded());
    EXPECT_EQ(launcher->context().state.InstalledRevision, 12) << "kept as read at start";
  }

  test::TempDir app;
  FaultyFileSystem files;  // the machine's own until a fault is set
  std::unique_ptr<test::WorkflowDriver> launcher;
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
    {"a_script_left_blank_is_deleted", "", [](UninstallScene&) {}, {kConfirmation}, {"Pelk files deleted.", kDeleting},
     {"Support/", "acad.exe"}},
    {"the_users_own_lines_stay", "(setq a 1)\r\n", [](UninstallScene&) {}, {kConfirmation},
     {"Pelk files deleted.", kDeleting}, {"Support/", "Support/acad.lsp", "acad.exe"}},
    // Without its list the launcher cannot tell the add-on's files from the
    // user's, so only the load line goes.
    {"without_a_file_list_only_the_load_line_goes", "(setq a 1)\r\n",
     [](UninstallScene& s) { std::filesystem::remove(s.app.Native("Pelk/files")); }, {kConfirmation},
     {"File list file (files) missing. Unable to delete files."},
     {"Pelk/", "Pelk/Pelk.lsp", "Pelk/revision", "Pelk/tools/", "Pelk/tools/draw.lsp", "Pelk/tools/icons/",
      "Pelk/tools/icons/draw.bmp", "Support/", "Support/Pelk.lsp", "Support/acad.lsp", "acad.exe"}},
    {"an_unlisted_folder_and_file_keep_the_addon_folder", "",
     [](UninstallScene& s) {
       s.app.MakeFolder("Pelk/unlisted");
       s.app.Write("Pelk/.hidden", "x");
     },
     {kConfirmation},
     {"Pelk files deleted.", "Pelk folder kept: it holds files that Pelk did not install.", kDeleting},
     {"Pelk/", "Pelk/.hidden", "Pelk/unlisted/", "Support/", "acad.exe"}},
    // A listed folder that holds what Pelk did not install stays, with the
    // folders above it, and the walk goes on to the end of the list.
    {"a_listed_folder_that_keeps_an_unlisted_file", "",
     [](UninstallScene& s) { s.app.Write("Pelk/tools/notes.txt", "the user's own"); }, {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted.",
      "Pelk folder kept: it holds files that Pelk did not install.", KeptLine("\\Pelk\\tools\\"), kDeleting},
     {"Pelk/", "Pelk/tools/", "Pelk/tools/notes.txt", "Support/", "acad.exe"}},
    {"a_listed_addon_folder_that_keeps_an_unlisted_file", "",
     [](UninstallScene& s) {
       s.app.Write("Pelk/files", s.app.Read("Pelk/files") + "\\Pelk\\\r\n");
       s.app.Write("Pelk/notes.txt", "the user's own");
     },
     {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted.", KeptLine("\\Pelk\\"),
      kDeleting},
     {"Pelk/", "Pelk/notes.txt", "Support/", "acad.exe"}},
    {"a_listed_folder_that_keeps_an_unlisted_folder", "",
     [](UninstallScene& s) { s.app.MakeFolder("Pelk/tools/icons/unlisted"); }, {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted.",
      "Pelk folder kept: it holds files that Pelk did not install.", KeptLine("\\Pelk\\tools\\"),
      KeptLine("\\Pelk\\tools\\icons\\"), kDeleting},
     {"Pelk/", "Pelk/tools/", "Pelk/tools/icons/", "Pelk/tools/icons/unlisted/", "Support/", "acad.exe"}},
    {"a_listed_folder_that_keeps_a_hidden_file", "", [](UninstallScene& s) { s.app.Write("Pelk/tools/.keep", ""); },
     {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted.",
      "Pelk folder kept: it holds files that Pelk did not install.", KeptLine("\\Pelk\\tools\\"), kDeleting},
     {"Pelk/", "Pelk/tools/", "Pelk/tools/.keep", "Support/", "acad.exe"}},
    // The walk stops at a file the file system will not delete; the list
    // stays for the next walk, and the revision file, gone first, leaves the
    // add-on not installed.
    {"a_listed_file_that_cannot_be_deleted", "",
     [](UninstallScene& s) { s.files.FailOn(Op::kDeleteFile, s.app.path() + "\\Pelk\\tools\\draw.lsp"); },
     {kConfirmation, kIncomplete},
     {"Some files could not be deleted from the Pelk folder.", "Pelk files deleted.", kDeleting},
     {"Pelk/", "Pelk/Pelk.lsp", "Pelk/files", "Pelk/tools/", "Pelk/tools/draw.lsp", "Support/", "acad.exe"}},
};

class UninstallCompletesTest : public ::testing::TestWithParam<CompletedCase> {};

// The listed files, the add-on folder and the loader copy go, the load line
// goes from acad.lsp; what cannot go is reported and the uninstall goes on.
TEST_P(UninstallCompletesTest, RemovesWhatItCanAndTakesTheLoadLineOut) {
  UninstallScene scene(GetParam().userLines);
  GetParam().arrange(scene);
  scene.Start();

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

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, UninstallCompletesTest, ::testing::ValuesIn(kCompletedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the system compares file names without case (Windows), AutoCAD
// started as ACAD.EXE is acad.exe.
const bool kCapitalsAreAcad = SameFileName("ACAD.EXE", "acad.exe");

struct AnsweredCase {
  const char* name;
  int answer;             // to the confirmation
  const char* imageName;  // of a process running at the click, if any
  bool endedWhileWarned;
  std::vector<ShownBox> boxes;
  Lines acadCheck;  // the status lines of the check, newest first
  bool stops;
};
void PrintTo(const AnsweredCase& c, std::ostream* out) { *out << c.name; }

const AnsweredCase kAnsweredCases[] = {
    {"no_changes_nothing", box::kNo, nullptr, false, {kConfirmation}, {}, true},
    {"still_running_after_ok", box::kYes, "acad.exe", false, {kConfirmation, test::kAcadRunningBox}, kAcadStillRuns,
     true},
    {"closed_before_ok", box::kYes, "acad.exe", true, {kConfirmation, test::kAcadRunningBox},
     {"AutoCAD is not loaded, uninstall can proceed.", "AutoCAD is running! Close AutoCAD to continue!",
      "Checking if AutoCAD is still running ..."},
     false},
    {"started_in_capitals", box::kYes, "ACAD.EXE", false,
     kCapitalsAreAcad ? std::vector<ShownBox>{kConfirmation, test::kAcadRunningBox}
                      : std::vector<ShownBox>{kConfirmation},
     kCapitalsAreAcad ? kAcadStillRuns : kAcadClosed, kCapitalsAreAcad},
};

class UninstallAnsweredTest : public ::testing::TestWithParam<AnsweredCase> {};

// Only a Yes with AutoCAD closed goes on; otherwise nothing changes, and
// AutoCAD's box comes back until it is closed.
TEST_P(UninstallAnsweredTest, GoesOnOnlyWithYesAndAutoCadClosed) {
  UninstallScene scene("(setq a 1)\r\n");
  const auto before = scene.Content();
  scene.Start();
  test::TempDir elsewhere;
  std::optional<test::NamedProcess> acad;
  if (GetParam().imageName) acad.emplace(elsewhere.path(), GetParam().imageName);
  if (GetParam().endedWhileWarned) {
    scene.launcher->sys().boxes.OnBox([&](const ShownBox& shown) {
      if (shown.title == test::kAcadRunningBox.title) acad->End();
    });
  }

  scene.Click(GetParam().answer);

  EXPECT_EQ(scene.Boxes(), GetParam().boxes);
  if (GetParam().stops) {
    EXPECT_EQ(scene.StatusMessages(), GetParam().acadCheck);
    scene.ExpectUntouched(before);
  } else {
    EXPECT_EQ(scene.StatusMessages(), CompletedLines({"Pelk files deleted.", kDeleting}, GetParam().acadCheck));
    EXPECT_EQ(scene.Left(), std::vector<std::string>({"Support/", "Support/acad.lsp", "acad.exe"}));
    scene.ExpectCompleted();
  }
}

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, UninstallAnsweredTest, ::testing::ValuesIn(kAnsweredCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
  const char* name;
  const char* linked;     // moved elsewhere and linked to from its place
  const char* textStart;  // of the refusal
};
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

const LinkCase kLinkCases[] = {
    {"the_support_folder", "Support", "AutoCAD's support folder Support is a symbolic link."},
    {"the_start_up_script", "Support/acad.lsp", "AutoCAD's start-up script Support\\acad.lsp is a symbolic link."},
};

class UninstallLinkTest : public ::testing::TestWithParam<LinkCase> {};

// Nothing is removed, here or through the link, not even the loader copy.
TEST_P(UninstallLinkTest, IsRefusedAndChangesNothing) {
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  UninstallScene scene("(setq a 1)\r\n");
  test::TempDir elsewhere;
  std::filesystem::rename(scene.app.Native(GetParam().linked), elsewhere.Native("linked"));
  test::MakeSymbolicLink(elsewhere.Native("linked"), scene.app.Native(GetParam().linked));
  const auto before = scene.Content();
  const auto linked = test::TreeContent(elsewhere.path());
  scene.Start();

  scene.Click(box::kYes);

  ASSERT_EQ(scene.Boxes().size(), 2u);
  EXPECT_EQ(scene.Boxes()[0], kConfirmation);
  EXPECT_EQ(scene.Boxes()[1].title, "Pelk Launcher");
  EXPECT_EQ(scene.Boxes()[1].text.rfind(GetParam().textStart, 0), 0u) << scene.Boxes()[1].text;
  EXPECT_EQ(scene.Content(), before);
  EXPECT_EQ(test::TreeContent(elsewhere.path()), linked);
  EXPECT_FALSE(scene.launcher->Unloaded());
}

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, UninstallLinkTest, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
  scene.Start();

  scene.Click(box::kYes);

  ASSERT_EQ(scene.Boxes().size(), 2u);
  EXPECT_EQ(scene.Boxes()[0], kConfirmation);
  const ShownBox& report = scene.Boxes()[1];
  EXPECT_EQ(report.title, "Command_uninstall_Click");
  EXPECT_EQ(report.style, 16);
  EXPECT_TRUE(report.text.starts_with("Error #70\n\n")) << report.text;
  EXPECT_NE(report.text.find(GetParam().pathInApp), std::string::npos) << "names the path: " << report.text;
  EXPECT_TRUE(scene.launcher->Unloaded());
  EXPECT_FALSE(scene.launcher->Enabled(Button::Run));
  EXPECT_EQ(scene.StatusMessages().front(), GetParam().lastLine);
  EXPECT_FALSE(scene.app.Exists("Pelk")) << "the files removed before stay removed";
  EXPECT_EQ(scene.app.Read("Support/acad.lsp"), "(setq a 1)\r\n" + test::kLoadLine + "\r\n");
  EXPECT_EQ(scene.app.Exists("Support/Pelk.lsp"), GetParam().loaderStays);
  EXPECT_EQ(scene.files.openFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, UninstallFailureTest, ::testing::ValuesIn(kTrappedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
