/*
 * Drives Install / Update through the real main window: Form1Fixture loads the form over a
 * temporary AutoCAD folder, test::UpdateServer serves a revision and a package, scripted boxes
 * answer the questions, and AnswerTermsWhenShown clicks a button of the terms dialog. Each test
 * sets up the folder and the server before Load(), then queues answers, clicks and checks the
 * boxes, the status lines the click added, the server's requests, the files and the buttons.
 * Expected status lines are built newest first by LinesToQuestion and LinesAfterTerms.
 */
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "InstalledAddon.h"
#include "PublishedPackage.h"
#include "WorkflowBoxes.h"
#include "core/TermsAccepted.h"
#include "files/TreeListing.h"
#include "support/Form1Fixture.h"
#include "dialogs/qt/webdialog/InProcessChannel.h"
#include "support/NamedProcess.h"
#include "support/TermsDialogDriver.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;
using test::ShownBox;

// Fields are text, style, title.
const ShownBox kOffline{"Your Internet line is blocked!\nPlease try again later.", 48, "PC Offline"};
const ShownBox kServerOffline{"Remore servers is currently off line!\nPlease try again later.", 48,
                              "Server Offline"};
// The question for a first install; an update shows both revisions instead.
ShownBox InstallQuestion(const std::string& server) {
  return {"Pelk revision " + server + " available for download.\n\nDo you want to install now?", 68,
          "Server Check"};
}

// The lines of a click that got as far as the question, newest first.
QStringList LinesToQuestion(const QString& server) {
  // The server line drops leading zeros: "0012" becomes "12" by starting at the first digit from 1
  // to 9.
  return {"Pelk revision " + server + " currently available.", "Latest revision on update server: " +
              server.mid(server.indexOf(QRegularExpression("[1-9]"))),
          "Accessing update server ...", "Getting server revision number ...",
          "Internet line is active and unblocked.", "Checking internet connection ...",
          "AutoCAD is not loaded, installation can proceed.", "Checking if AutoCAD is now running ..."};
}

// Without an installed files list, the two deletion lines are replaced by one saying the list is
// missing.
QStringList LinesAfterTerms(const QString& server, bool withList) {
  QStringList removal = withList ? QStringList{"Pelk files deleted.", "Deleting files ..."}
                                 : QStringList{"File list file (files) missing. Unable to delete files."};
  // Newest first: the removal lines sit between the unpack and the download lines.
  return QStringList{"Pelk revision " + server + " installed successfully.",
                     "File association completed successfully!", "Associating .lsp files ...",
                     "Files unpacked successfully", "Unpacking files ..."} +
         removal + QStringList{"Files downloaded successfully", "Downloading files ..."};
}

class InstallTest : public test::Form1Fixture {
 protected:
  // Terms dialogs run in process; the launcher is pointed at the fake server's repository and
  // probe, and the shared TermsAccepted flag starts at kFalse in every test.
  InstallTest() : Form1Fixture(InProcessDialogChannels()) {
    addresses.repo = update.repo();
    addresses.probe = update.probe();
    TermsAccepted = kFalse;
  }

  void ClickCheck() { Click("Command_Check"); }
  QStringList ClickLines() const { return MessagesSinceLoad(); }

  void ExpectCompletedInstall() {
    ExpectCompletedButtons();
    // TermsAccepted goes back to kFalse after a completed install, so the terms are asked again
    // next time.
    EXPECT_EQ(TermsAccepted, kFalse) << "reset for the next showing";
  }

  test::UpdateServer update;
};

TEST_F(InstallTest, UpdateRemovesWhatTheOldListNamesAndUnpacksTheNewPackage) {
  test::LayOutInstalledAddon(dir, 11, "(setq a 1)\r\n");
  update.Publish(12);
  Load();
  sys.boxes.Answer(box::kYes);
  test::AnswerTermsWhenShown("cmdAgree");

  ClickCheck();

  // The update question shows both revisions padded to four digits.
  EXPECT_EQ(sys.boxes.shown(),
            std::vector<ShownBox>({{"Pelk update available.\nInstalled: 0011\nServer    : 0012\n\n"
                                    "Do you want to update now?",
                                    68, "Server Check"}}));
  // The whole click, newest first: everything after the terms above the lines up to the question.
  EXPECT_EQ(ClickLines(), LinesAfterTerms("0012", true) + LinesToQuestion("0012"));
  EXPECT_FALSE(dir.Exists("Pelk/tools")) << "the old revision's files are gone";
  EXPECT_TRUE(dir.Exists("Pelk/r0012/command.lsp"));
  EXPECT_EQ(dir.Read("Pelk/revision"), "12\r\n");
  // The existing script keeps its line and gains exactly one load line.
  EXPECT_EQ(dir.Read("Support/acad.lsp"), "(setq a 1)\r\n" + test::kLoadLine + "\r\n") << "one load line";
  ExpectCompletedInstall();
}

TEST_F(InstallTest, UpdateWithoutAFileListOverwritesAndKeepsTheRest) {
  test::LayOutInstalledAddon(dir, 11);
  std::filesystem::remove(dir.Native("Pelk/files"));
  update.Publish(12);
  Load();
  sys.boxes.Answer(box::kYes);
  test::AnswerTermsWhenShown("cmdAgree");

  ClickCheck();

  EXPECT_EQ(ClickLines(), LinesAfterTerms("0012", false) + LinesToQuestion("0012"));
  EXPECT_TRUE(dir.Exists("Pelk/tools/draw.lsp"));
  EXPECT_EQ(dir.Read("Pelk/revision"), "12\r\n");
}

TEST_F(InstallTest, EqualRevisionsOnlySayUpToDate) {
  test::LayOutInstalledAddon(dir, 12);
  update.Publish(12);
  Load();
  bool runEnabledDuringTheClick = true;
  // OnBox runs while the box is up, so this records whether Run was enabled during the click.
  sys.boxes.OnBox([&](const ShownBox&) { runEnabledDuringTheClick = Enabled("Command_Run"); });

  ClickCheck();

  EXPECT_EQ(sys.boxes.shown(),
            std::vector<ShownBox>({{"Your Pelk is up to date.\nInstalled: 0012\nServer    : 0012", 64,
                                    "Server Check"}}));
  EXPECT_EQ(ClickLines(), LinesToQuestion("0012"));
  // Equal revisions never request the package.
  EXPECT_EQ(update.RequestsFor("/vault/repository/Pelk/Pelk.zip"), 0);
  EXPECT_FALSE(runEnabledDuringTheClick);
  EXPECT_TRUE(Enabled("Command_Run")) << "nothing changed: AutoCAD can still be started";
  EXPECT_TRUE(Enabled("Command_Check"));
}

TEST_F(InstallTest, AnswerNoThenASecondClickAsksNothingAgain) {
  dir.Write("acad.exe", "stand-in");
  update.Publish(12);
  Load();
  // One No for each of the two clicks.
  sys.boxes.Answer(box::kNo);
  sys.boxes.Answer(box::kNo);

  ClickCheck();
  const int before = StatusMessages().size();
  ClickCheck();

  // The new lines are the newest entries; the second click has no connection or server-access
  // lines, and the probe and revision file are requested once over both clicks.
  EXPECT_EQ(StatusMessages().mid(0, StatusMessages().size() - before),
            QStringList({"Pelk revision 0012 currently available.", "Getting server revision number ...",
                         "AutoCAD is not loaded, installation can proceed.",
                         "Checking if AutoCAD is now running ..."}));
  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({InstallQuestion("0012"), InstallQuestion("0012")}));
  EXPECT_EQ(update.RequestsFor("/"), 1);
  EXPECT_EQ(update.RequestsFor("/vault/repository/Pelk/revision"), 1);
  EXPECT_FALSE(dir.Exists("Pelk"));
  EXPECT_TRUE(Enabled("Command_Run")) << "nothing changed: AutoCAD can still be started";
}

TEST_F(InstallTest, StopsWhileAutoCadStillRuns) {
  dir.Write("acad.exe", "stand-in");
  update.Publish(12);
  Load();
  test::TempDir elsewhere;
  // The process runs from another folder, yet the running check still stops the click.
  test::NamedProcess acad(elsewhere.path(), "acad.exe");

  ClickCheck();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({test::kAcadRunningBox}));
  EXPECT_EQ(ClickLines(), QStringList({"AutoCAD is running! Close AutoCAD to continue!",
                                       "Checking if AutoCAD is now running ..."}));
  // Stopped before the server was contacted.
  EXPECT_EQ(update.RequestsFor("/"), 0);
  EXPECT_TRUE(Enabled("Command_Run")) << "nothing changed: AutoCAD can still be started";
}

TEST_F(InstallTest, GoesOnWhenAutoCadIsClosedBeforeOk) {
  dir.Write("acad.exe", "stand-in");
  update.Publish(12);
  Load();
  test::TempDir elsewhere;
  test::NamedProcess acad(elsewhere.path(), "acad.exe");
  sys.boxes.OnBox([&](const ShownBox& shown) {
    // Ending the process while the running box is up lets the check after OK find AutoCAD gone and
    // go on to the question.
    if (shown.title == "Unable to Continue") acad.End();
  });
  sys.boxes.Answer(box::kOk);
  sys.boxes.Answer(box::kNo);

  ClickCheck();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({test::kAcadRunningBox, InstallQuestion("0012")}));
  // Newest first: the question's lines without its own opening check line, over the first check's
  // two lines.
  EXPECT_EQ(ClickLines(), LinesToQuestion("0012").mid(0, 7) +
                              QStringList({"AutoCAD is running! Close AutoCAD to continue!",
                                           "Checking if AutoCAD is now running ..."}));
}

TEST_F(InstallTest, OfflineDisablesDocumentationUntilAProbeSucceeds) {
  dir.Write("acad.exe", "stand-in");
  update.Publish(12);
  // A body of only blanks makes the probe count as offline.
  update.server.ServeBody("/", std::string(40, ' '));  // only blanks: offline
  Load();

  ClickCheck();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({kOffline}));
  EXPECT_EQ(ClickLines(), QStringList({"Checking internet connection ...",
                                       "AutoCAD is not loaded, installation can proceed.",
                                       "Checking if AutoCAD is now running ..."}));
  EXPECT_FALSE(Enabled("Command_Info"));
  EXPECT_EQ(Text("Label_net"), "Off");
  EXPECT_EQ(form->context().state.InternetOk, kFalse);
  EXPECT_TRUE(Enabled("Command_Run"));

  // With a real page the next click gets past the probe and enables Info again.
  update.server.ServeBody("/", "<html>online</html>");
  sys.boxes.Answer(box::kNo);
  ClickCheck();

  EXPECT_TRUE(Enabled("Command_Info"));
  EXPECT_EQ(Text("Label_net"), "On");
  EXPECT_EQ(form->context().state.InternetOk, kTrue);
  EXPECT_EQ(StatusMessages().mid(0, 8), LinesToQuestion("0012"));
}

TEST_F(InstallTest, AServerAnswerThatIsNoNumberCountsAsOffline) {
  dir.Write("acad.exe", "stand-in");
  // A revision text that is not a number is treated as the server being offline.
  update.PublishRevisionText("<html>maintenance</html>");
  Load();

  ClickCheck();

  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>({kServerOffline}));
  EXPECT_EQ(ClickLines().mid(0, 3), QStringList({"Update server is currently offline.",
                                                 "Accessing update server ...",
                                                 "Getting server revision number ..."}));
  EXPECT_EQ(Text("Label_server"), "Off");
  EXPECT_EQ(form->context().state.ServerRevision, 0);
  EXPECT_TRUE(Enabled("Command_Run")) << "nothing changed: AutoCAD can still be started";
}

// The installation is untouched, so the window stays usable: AutoCAD can be
// started with it, it can be uninstalled, or the update tried again.
TEST_F(InstallTest, AFailedDownloadIsOneBoxAndLeavesTheLauncherOpenWithTheInstallationUntouched) {
  test::LayOutInstalledAddon(dir, 11, "(setq a 1)\r\n");
  // Revision 12 is offered with no package behind it, so the download gets 404.
  update.PublishRevisionText("12");  // no package behind it: 404
  Load();
  const std::vector<std::string> before = test::TreeListing(dir, "");
  sys.boxes.Answer(box::kYes);
  test::AnswerTermsWhenShown("cmdAgree");

  ClickCheck();

  const std::string packageUrl = update.repo() + "/Pelk.zip";
  // The local path is the AutoCAD folder joined with a backslash.
  const std::string localPackage = dir.path() + "\\Pelk.zip";
  // ASSERT before indexing the second box.
  ASSERT_EQ(sys.boxes.shown().size(), 2u) << "the question and the failure, nothing after it";
  EXPECT_EQ(sys.boxes.shown()[1],
            ShownBox({"Downloading: " + packageUrl + "\n\nSaving to: " + localPackage +
                          "\n\nThe download failed: the server answered 404 Not Found.\n\nError No: 404",
                      16, "URL2File Error"}));
  EXPECT_EQ(StatusMessages().front(), "Downloading failed.");
  EXPECT_FALSE(form->IsUnloaded());
  EXPECT_EQ(test::TreeListing(dir, ""), before);
  EXPECT_EQ(dir.Read("Pelk/revision"), "11\r\n");
  EXPECT_EQ(dir.Read("Support/acad.lsp"), "(setq a 1)\r\n" + test::kLoadLine + "\r\n");
  EXPECT_TRUE(Enabled("Command_Run"));
  EXPECT_TRUE(Enabled("Command_Check"));
  EXPECT_TRUE(Enabled("Command_Uninstall"));
}

// A package that fails its check changes nothing and the launcher stays
// open, so AutoCAD can still be started with the installation it has.
TEST_F(InstallTest, APackageWithoutItsLoaderIsRejectedBeforeAnythingChanges) {
  test::LayOutInstalledAddon(dir, 11, "(setq a 1)\r\n");
  update.Publish(12, {.withFileList = true, .withLoader = false});
  Load();
  const std::vector<std::string> before = test::TreeListing(dir, "");
  sys.boxes.Answer(box::kYes);
  test::AnswerTermsWhenShown("cmdAgree");

  ClickCheck();

  ASSERT_EQ(sys.boxes.shown().size(), 2u);
  EXPECT_EQ(sys.boxes.shown()[1],
            ShownBox({"The downloaded package is incomplete: it holds no Pelk/Pelk.lsp.", 16, "Package Check"}));
  // The check runs after the download and before unpacking, so the newest line is the download's
  // success.
  EXPECT_EQ(StatusMessages().front(), "Files downloaded successfully");
  EXPECT_FALSE(form->IsUnloaded());
  EXPECT_EQ(test::TreeListing(dir, ""), before) << "Pelk.zip and every temporary file are gone";
  EXPECT_EQ(dir.Read("Pelk/revision"), "11\r\n");
  EXPECT_EQ(dir.Read("Support/acad.lsp"), "(setq a 1)\r\n" + test::kLoadLine + "\r\n");
  EXPECT_TRUE(Enabled("Command_Run"));
  // Check stays disabled after a rejected package, while Run stays enabled.
  EXPECT_FALSE(Enabled("Command_Check"));
}

TEST_F(InstallTest, DecliningTheTermsInstallsNothing) {
  dir.Write("acad.exe", "stand-in");
  update.Publish(12);
  Load();
  sys.boxes.Answer(box::kYes);
  test::AnswerTermsWhenShown("cmdDisagree");

  ClickCheck();

  EXPECT_EQ(ClickLines(), LinesToQuestion("0012"));
  // Declining the terms stops before the package is requested.
  EXPECT_EQ(update.RequestsFor("/vault/repository/Pelk/Pelk.zip"), 0);
  EXPECT_FALSE(dir.Exists("Pelk"));
  EXPECT_TRUE(Enabled("Command_Check"));
  EXPECT_TRUE(Enabled("Command_Run")) << "nothing changed: AutoCAD can still be started";
}

}  // namespace
}  // namespace pelk
