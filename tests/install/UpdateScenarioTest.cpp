// Install / Update from the click to its last status line, besides a first
// install that completes: an update of the installed add-on, the clicks that
// end before anything is downloaded, and the downloads that fail, through the
// driver this program is built with.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "InstalledAddon.h"
#include "PublishedPackage.h"
#include "WorkflowBoxes.h"
#include "WorkflowDriver.h"
#include "core/TermsAccepted.h"
#include "files/TreeListing.h"
#include "support/NamedProcess.h"
#include "support/RecordingWindow.h"

namespace pelk {
namespace {

using test::ShownBox;
using test::ShownLabel;
using Lines = std::vector<std::string>;

const char kPackagePath[] = "/vault/repository/Pelk/Pelk.zip";
const char kRevisionPath[] = "/vault/repository/Pelk/revision";
const std::string kUserLines = "(setq a 1)\r\n";

// In the texts of expected boxes, "{details}" stands for what the question
// adds below its text, "{repo}" for the server's repository and "{app}" for
// the AutoCAD folder.
const ShownBox kInstallQuestion{
    "Pelk revision 0012 available for download.\n\nDo you want to install now?{details}", 68, "Server Check"};
const ShownBox kUpdateQuestion{
    "Pelk update available.\nInstalled: 0011\nServer   : 0012\n\nDo you want to update now?{details}", 68,
    "Server Check"};
const ShownBox kUpToDate{"Your Pelk is up to date.\nInstalled: 0012\nServer   : 0012", 64, "Server Check"};
const ShownBox kOffline{"Your Internet line is blocked!\nPlease try again later.", 48, "PC Offline"};
const ShownBox kServerOffline{"Remore servers is currently off line!\nPlease try again later.", 48,
                              "Server Offline"};

const Lines kAcadCheck{"AutoCAD is not loaded, installation can proceed.", "Checking if AutoCAD is now running ..."};
const Lines kAcadClosedWhenWarned{"AutoCAD is not loaded, installation can proceed.",
                                  "AutoCAD is running! Close AutoCAD to continue!",
                                  "Checking if AutoCAD is now running ..."};

// The status lines of a click that got as far as the question on revision
// 12, newest first, with those of the check for AutoCAD last.
Lines ToQuestion(const Lines& acadCheck = kAcadCheck) {
  Lines lines{"Pelk revision 0012 currently available.", "Latest revision on update server: 12",
              "Accessing update server ...",             "Getting server revision number ...",
              "Internet line is active and unblocked.",  "Checking internet connection ..."};
  lines.insert(lines.end(), acadCheck.begin(), acadCheck.end());
  return lines;
}

// The status lines of an update of revision 11 to 12 that completed, newest
// first: those of the removal of the old files between the unpacking's and
// the download's.
Lines UpdateLines(const Lines& removal) {
  Lines lines{"Pelk revision 0012 installed successfully.", "File association completed successfully!",
              "Associating .lsp files ...", "Files unpacked successfully", "Unpacking files ..."};
  const Lines download{"Files downloaded successfully", "Downloading files ..."};
  const Lines toQuestion = ToQuestion();
  lines.insert(lines.end(), removal.begin(), removal.end());
  lines.insert(lines.end(), download.begin(), download.end());
  lines.insert(lines.end(), toQuestion.begin(), toQuestion.end());
  return lines;
}

void ReplaceAll(std::string& text, const std::string& name, const std::string& value) {
  for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
    text.replace(at, name.size(), value);
  }
}

const ShownLabel kOn{"On", kPureGreen};
const ShownLabel kOff{"Off", kPureRed};

// An AutoCAD folder, with revision `installed` of the add-on beside the
// user's own line in acad.lsp or, for 0, with acad.exe alone; an update
// server offering revision 12; and a launcher started on them once the scene
// is set.
struct ClickScene {
  explicit ClickScene(int installed) : installed(installed) {
    if (installed == 0) {
      app.Write("acad.exe", "stand-in");
    } else {
      test::LayOutInstalledAddon(app, installed, kUserLines);
    }
    update.Publish(12);
    TermsAccepted = kFalse;
  }

  void Start() { launcher = test::StartLauncher({app.path(), update.addresses(), FileSystem::Default(), installed}); }

  // Starts AutoCAD from another folder; ended when its warning is up, if
  // endsWhenWarned.
  void StartAcad(bool endsWhenWarned) {
    acad.emplace(elsewhere.path(), "acad.exe");
    acadEndsWhenWarned = endsWhenWarned;
  }

  // Clicks Install / Update and gives these answers to its boxes, noting
  // whether AutoCAD could be started while a box was up.
  void Click(const std::vector<int>& answers) {
    for (int answer : answers) launcher->sys().boxes.Answer(answer);
    launcher->sys().boxes.OnBox([this](const ShownBox& shown) {
      runEnabledAtABox = runEnabledAtABox || launcher->Enabled(Button::Run);
      if (acadEndsWhenWarned && shown.title == test::kAcadRunningBox.title) acad->End();
    });
    launcher->ClickCheck();
  }

  // The boxes with "{details}", "{repo}" and "{app}" filled in.
  std::vector<ShownBox> Expected(std::vector<ShownBox> boxes) const {
    for (ShownBox& box : boxes) {
      ReplaceAll(box.text, "{repo}", update.repo());
      ReplaceAll(box.text, "{app}", app.path());
      // A package taken away for a failure has no size to tell.
      if (box.text.find("{details}") != std::string::npos) {
        ReplaceAll(box.text, "{details}", update.QuestionDetails());
      }
    }
    return boxes;
  }

  const std::vector<ShownBox>& Boxes() const { return launcher->sys().boxes.shown(); }
  std::map<std::string, std::string> Content() const { return test::TreeContent(app.path()); }

  // The labels show these captions, or neither changed when none is given.
  void ExpectLabels(const std::map<StatusLabel, ShownLabel>& labels) const {
    if (labels.empty()) launcher->ExpectLabelsUnchanged();
    for (const auto& [label, shown] : labels) launcher->ExpectLabel(label, shown.caption, shown.colour);
  }

  int installed;
  test::TempDir app;
  test::TempDir elsewhere;
  test::UpdateServer update;
  std::unique_ptr<test::WorkflowDriver> launcher;
  std::optional<test::NamedProcess> acad;
  bool acadEndsWhenWarned = false;
  bool runEnabledAtABox = false;
};

struct UpdateCase {
  const char* name;
  std::function<void(ClickScene&)> arrange;  // before the start
  Lines removal;                             // see UpdateLines
  std::vector<std::string> left;             // everything in the AutoCAD folder afterwards
};
void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.name; }

const UpdateCase kUpdateCases[] = {
    {"the_old_list_names_what_goes", [](ClickScene&) {}, {"Pelk files deleted.", "Deleting files ..."},
     {"Pelk/", "Pelk/Pelk.lsp", "Pelk/files", "Pelk/r0012/", "Pelk/r0012/command.lsp", "Pelk/revision", "Support/",
      "Support/Pelk.lsp", "Support/acad.lsp", "acad.exe"}},
    // Without its list the old revision's files cannot be told from the
    // user's, so the new package is unpacked over them.
    {"without_a_file_list_the_rest_stays",
     [](ClickScene& s) { std::filesystem::remove(s.app.Native("Pelk/files")); },
     {"File list file (files) missing. Unable to delete files."},
     {"Pelk/", "Pelk/Pelk.lsp", "Pelk/files", "Pelk/r0012/", "Pelk/r0012/command.lsp", "Pelk/revision",
      "Pelk/tools/", "Pelk/tools/draw.lsp", "Pelk/tools/icons/", "Pelk/tools/icons/draw.bmp", "Support/",
      "Support/Pelk.lsp", "Support/acad.lsp", "acad.exe"}},
};

class UpdateCompletesTest : public ::testing::TestWithParam<UpdateCase> {};

// After one question and the terms, the old revision's listed files go and
// the new package is unpacked; acad.lsp keeps one load line.
TEST_P(UpdateCompletesTest, ReplacesTheInstalledRevision) {
  ClickScene scene(11);
  GetParam().arrange(scene);
  scene.Start();
  test::WorkflowDriver& launcher = *scene.launcher;

  scene.Click({box::kYes});

  EXPECT_EQ(scene.Boxes(), scene.Expected({kUpdateQuestion}));
  launcher.ExpectTermsShownOnce(scene.update.repo() + "/terms.html");
  EXPECT_EQ(TermsAccepted, kFalse) << "taken for this update only";
  EXPECT_EQ(launcher.StatusMessages(), UpdateLines(GetParam().removal));
  EXPECT_EQ(test::TreeListing(scene.app, ""), GetParam().left);
  EXPECT_EQ(scene.app.Read("Pelk/revision"), "12\r\n");
  EXPECT_EQ(scene.app.Read("Support/acad.lsp"), kUserLines + test::kLoadLine + "\r\n") << "one load line";
  launcher.ExpectButtons(
      {{Button::Info, true}, {Button::Check, false}, {Button::Uninstall, false}, {Button::Run, true}});
  scene.ExpectLabels({{StatusLabel::Net, kOn}, {StatusLabel::Server, kOn}});
  EXPECT_FALSE(launcher.Unloaded());
  EXPECT_EQ(launcher.context().state.InstalledRevision, 11) << "not read again";
}

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, UpdateCompletesTest, ::testing::ValuesIn(kUpdateCases),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Acad { Closed, Runs, EndsWhenWarned };

// By default a click on a folder without the add-on, online, that gets as
// far as the install question.
struct EndedCase {
  const char* name;
  int installed = 0;
  std::function<void(ClickScene&)> arrange = [](ClickScene&) {};  // before the start
  Acad acad = Acad::Closed;
  std::vector<int> answers = {};
  bool declinesTerms = false;
  std::vector<ShownBox> boxes;
  Lines lines = ToQuestion();
  int probes = 1;        // requests for the connectivity probe
  int sizeRequests = 1;  // requests for the package's size, and for nothing else of it
  std::map<Button, bool> buttons{{Button::Info, true}, {Button::Run, true}};
  std::map<StatusLabel, ShownLabel> labels{{StatusLabel::Net, kOn}, {StatusLabel::Server, kOn}};
  Flag internetOk = kTrue;
  int serverRevision = 12;
};
void PrintTo(const EndedCase& c, std::ostream* out) { *out << c.name; }

void ServeOffline(ClickScene& scene) { scene.update.server.ServeBody("/", std::string(40, ' ')); }

const EndedCase kEndedCases[] = {
    {.name = "equal_revisions_only_say_up_to_date", .installed = 12, .boxes = {kUpToDate}, .sizeRequests = 0},
    {.name = "answered_no", .answers = {box::kNo}, .boxes = {kInstallQuestion}},
    {.name = "terms_declined", .answers = {box::kYes}, .declinesTerms = true, .boxes = {kInstallQuestion}},
    {.name = "autocad_still_runs",
     .acad = Acad::Runs,
     .boxes = {test::kAcadRunningBox},
     .lines = {"AutoCAD is running! Close AutoCAD to continue!", "Checking if AutoCAD is now running ..."},
     .probes = 0,
     .sizeRequests = 0,
     .buttons = {{Button::Run, true}},
     .labels = {},
     .internetOk = kFalse,
     .serverRevision = 0},
    {.name = "autocad_closed_before_ok",
     .acad = Acad::EndsWhenWarned,
     .answers = {box::kOk, box::kNo},
     .boxes = {test::kAcadRunningBox, kInstallQuestion},
     .lines = ToQuestion(kAcadClosedWhenWarned)},
    // The probe's page holds only blanks.
    {.name = "offline_disables_the_documentation",
     .arrange = ServeOffline,
     .boxes = {kOffline},
     .lines = {"Checking internet connection ...", "AutoCAD is not loaded, installation can proceed.",
               "Checking if AutoCAD is now running ..."},
     .sizeRequests = 0,
     .buttons = {{Button::Info, false}, {Button::Run, true}},
     .labels = {{StatusLabel::Net, kOff}},
     .internetOk = kFalse,
     .serverRevision = 0},
    {.name = "a_server_answer_that_is_no_number_counts_as_offline",
     .arrange = [](ClickScene& s) { s.update.PublishRevisionText("<html>maintenance</html>"); },
     .boxes = {kServerOffline},
     .lines = {"Update server is currently offline.", "Accessing update server ...",
               "Getting server revision number ...", "Internet line is active and unblocked.",
               "Checking internet connection ...", "AutoCAD is not loaded, installation can proceed.",
               "Checking if AutoCAD is now running ..."},
     .sizeRequests = 0,
     .labels = {{StatusLabel::Net, kOn}, {StatusLabel::Server, kOff}},
     .serverRevision = 0},
};

class ClickEndsBeforeTheDownloadTest : public ::testing::TestWithParam<EndedCase> {};

// Nothing is downloaded or changed, and AutoCAD, off while a box is up, can
// be started again afterwards.
TEST_P(ClickEndsBeforeTheDownloadTest, ChangesNothing) {
  ClickScene scene(GetParam().installed);
  GetParam().arrange(scene);
  scene.Start();
  const auto before = scene.Content();
  if (GetParam().acad != Acad::Closed) scene.StartAcad(GetParam().acad == Acad::EndsWhenWarned);
  scene.launcher->AnswerTerms(!GetParam().declinesTerms);

  scene.Click(GetParam().answers);

  EXPECT_EQ(scene.Boxes(), scene.Expected(GetParam().boxes));
  EXPECT_EQ(scene.launcher->StatusMessages(), GetParam().lines);
  if (GetParam().declinesTerms) scene.launcher->ExpectTermsShownOnce(scene.update.repo() + "/terms.html");
  EXPECT_EQ(scene.update.RequestsFor("/"), GetParam().probes);
  EXPECT_EQ(scene.update.RequestsFor(kPackagePath, "HEAD"), GetParam().sizeRequests);
  EXPECT_EQ(scene.update.RequestsFor(kPackagePath), GetParam().sizeRequests) << "nothing was downloaded";
  EXPECT_EQ(scene.Content(), before);
  EXPECT_FALSE(scene.runEnabledAtABox);
  scene.launcher->ExpectButtons(GetParam().buttons);
  scene.ExpectLabels(GetParam().labels);
  EXPECT_EQ(scene.launcher->context().state.InternetOk, GetParam().internetOk);
  EXPECT_EQ(scene.launcher->context().state.ServerRevision, GetParam().serverRevision);
  EXPECT_EQ(TermsAccepted, kFalse);
  EXPECT_FALSE(scene.launcher->Unloaded());
}

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, ClickEndsBeforeTheDownloadTest, ::testing::ValuesIn(kEndedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SecondClickCase {
  const char* name;
  std::function<void(ClickScene&)> arrange;        // before the start
  std::function<void(ClickScene&)> betweenClicks;  // what changes before the second click
  std::vector<int> firstAnswers;                   // to the boxes of each click
  std::vector<int> secondAnswers;
  std::vector<ShownBox> boxes;                     // of both clicks
  Lines lines;                                     // of the second click
  int probes;
};
void PrintTo(const SecondClickCase& c, std::ostream* out) { *out << c.name; }

const SecondClickCase kSecondClickCases[] = {
    {"after_no_the_server_is_not_asked_again", [](ClickScene&) {}, [](ClickScene&) {}, {box::kNo}, {box::kNo},
     {kInstallQuestion, kInstallQuestion},
     {"Pelk revision 0012 currently available.", "Getting server revision number ...",
      "AutoCAD is not loaded, installation can proceed.", "Checking if AutoCAD is now running ..."},
     1},
    {"after_offline_the_line_is_probed_again", ServeOffline,
     [](ClickScene& s) { s.update.server.ServeBody("/", "<html>online</html>"); }, {}, {box::kNo},
     {kOffline, kInstallQuestion}, ToQuestion(), 2},
};

class SecondClickTest : public ::testing::TestWithParam<SecondClickCase> {};

// The line's state and the server's revision, once known, are not asked for
// again; the documentation comes back with the line.
TEST_P(SecondClickTest, AsksOnlyWhatTheFirstDidNotLearn) {
  ClickScene scene(0);
  GetParam().arrange(scene);
  scene.Start();

  scene.Click(GetParam().firstAnswers);
  const std::size_t linesOfTheFirst = scene.launcher->StatusMessages().size();
  GetParam().betweenClicks(scene);
  scene.Click(GetParam().secondAnswers);

  Lines lines = scene.launcher->StatusMessages();
  lines.resize(lines.size() - linesOfTheFirst);
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_EQ(scene.Boxes(), scene.Expected(GetParam().boxes));
  EXPECT_EQ(scene.update.RequestsFor("/"), GetParam().probes);
  EXPECT_EQ(scene.update.RequestsFor(kRevisionPath), 1);
  EXPECT_FALSE(scene.app.Exists("Pelk"));
  scene.launcher->ExpectButtons({{Button::Info, true}, {Button::Run, true}});
  scene.ExpectLabels({{StatusLabel::Net, kOn}, {StatusLabel::Server, kOn}});
  EXPECT_EQ(scene.launcher->context().state.InternetOk, kTrue);
}

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, SecondClickTest, ::testing::ValuesIn(kSecondClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailedCase {
  const char* name;
  std::function<void(ClickScene&)> arrange;  // before the start
  ShownBox failure;
  std::string newestLine;
  std::map<Button, bool> buttons;
};
void PrintTo(const FailedCase& c, std::ostream* out) { *out << c.name; }

const FailedCase kFailedCases[] = {
    // The installation is untouched, so the window stays usable: AutoCAD can
    // be started with it, it can be uninstalled, or the update tried again.
    {"a_download_that_fails",
     [](ClickScene& s) { std::filesystem::remove(s.update.folder.Native("Pelk.zip")); },
     {"Downloading: {repo}/Pelk.zip\n\nSaving to: {app}\\Pelk.zip\n\nThe download failed: the server answered 404 "
      "Not Found.\n\nError No: 404",
      16, "URL2File Error"},
     "Downloading failed.",
     {{Button::Info, true}, {Button::Check, true}, {Button::Uninstall, true}, {Button::Run, true}}},
    // A package that fails its check leaves AutoCAD to be started with the
    // installation it has.
    {"a_package_without_its_loader",
     [](ClickScene& s) { s.update.Publish(12, {.withFileList = true, .withLoader = false}); },
     {"The downloaded package is incomplete: it holds no Pelk/Pelk.lsp.", 16, "Package Check"},
     "Files downloaded successfully",
     {{Button::Info, true}, {Button::Check, false}, {Button::Uninstall, false}, {Button::Run, true}}},
};

class FailedUpdateTest : public ::testing::TestWithParam<FailedCase> {};

// One box says what failed, the package and every temporary file are gone,
// and the launcher stays open.
TEST_P(FailedUpdateTest, IsOneBoxAndLeavesTheInstallationUntouched) {
  ClickScene scene(11);
  GetParam().arrange(scene);
  scene.Start();
  const auto before = scene.Content();

  scene.Click({box::kYes});

  ASSERT_EQ(scene.Boxes().size(), 2u) << "the question and the failure, nothing after it";
  EXPECT_EQ(scene.Boxes()[1], scene.Expected({GetParam().failure})[0]);
  EXPECT_EQ(scene.launcher->StatusMessages().front(), GetParam().newestLine);
  EXPECT_EQ(scene.Content(), before);
  EXPECT_EQ(scene.app.Read("Pelk/revision"), "11\r\n");
  EXPECT_EQ(scene.app.Read("Support/acad.lsp"), kUserLines + test::kLoadLine + "\r\n");
  EXPECT_FALSE(scene.launcher->Unloaded());
  scene.launcher->ExpectButtons(GetParam().buttons);
}

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, FailedUpdateTest, ::testing::ValuesIn(kFailedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
