/*
 * These tests cover the launcher window's secondary commands: the About box, the two pictures that
 * open the website, and the command that starts AutoCAD. Each test works on the fixture's folder:
 * it writes an acad.exe there, loads the form, clicks a named control, and then checks the boxes
 * the services recorded, the window's status lines and whether the form unloaded. Web-opener tests
 * must call UseRecordingWebOpener after Load, on the folder the fixture made.
 */
#include <QLabel>
#include <QTest>
#include <optional>

#include "support/RecordingWebOpener.h"
#include "shell/SecondaryCommandBoxes.h"
#include "support/Form1Fixture.h"
#include "support/NamedProcess.h"
#include "support/WidgetLookup.h"
#include "sysquery/IsProcessRunning.h"

namespace pelk {
namespace {

// Form1Fixture plus a web opener that records addresses into the folder, made only when a test
// asks for it.
class SecondaryCommandsTest : public test::Form1Fixture {
 protected:
  void UseRecordingWebOpener() { opener.emplace(dir.path()); }

  // Stays empty, so no recording opener exists, until UseRecordingWebOpener runs.
  std::optional<test::RecordingWebOpener> opener;
};

TEST_F(SecondaryCommandsTest, AboutShowsTheVersionSystemsAndWebsiteOnly) {
  Load();  // no acad.exe: the About box works all the same
  // Load may already have shown a box, for example for the missing acad.exe, so the list is
  // cleared and only the box from Help is counted.
  sys.boxes.Clear();
  // Help must add no status line, so the list is compared against this snapshot.
  const QStringList before = StatusMessages();

  Click("Command_Help");

  EXPECT_EQ(sys.boxes.shown(), std::vector<test::ShownBox>({test::kAboutBox}));
  EXPECT_EQ(StatusMessages(), before);
}

TEST_F(SecondaryCommandsTest, BothPicturesOpenTheWebsite) {
  dir.Write("acad.exe", "stand-in");
  Load();
  UseRecordingWebOpener();

  Click("Image1");
  // The opener runs asynchronously, so the test waits for the first record before it clicks the
  // second picture.
  QTRY_VERIFY(dir.Exists("opened"));
  Click("Image2");
  QTRY_COMPARE(QString::fromStdString(dir.Read("opened")),
               "http://127.0.0.1:9/website/|http://127.0.0.1:9/website/|");
  EXPECT_TRUE(sys.boxes.shown().empty());
  // The single line is the one Load wrote, so opening the website adds none.
  EXPECT_EQ(StatusMessages().size(), 1);
}

TEST_F(SecondaryCommandsTest, AMissingWebOpenerIsReportedAndTheLauncherStays) {
  dir.Write("acad.exe", "stand-in");
  Load();
  UseRecordingWebOpener();
  // With the recording opener removed, xdg-open cannot start, and the click must report that
  // rather than fail silently.
  opener->Remove();

  Click("Image2");

  ASSERT_EQ(sys.boxes.shown().size(), 1u);
  EXPECT_NE(sys.boxes.shown()[0].text.find("xdg-open"), std::string::npos);
  EXPECT_EQ(sys.boxes.shown()[0].style, 16);
  EXPECT_FALSE(form->IsUnloaded());
}

TEST_F(SecondaryCommandsTest, ExecuteAutoCadWhileItRunsOnlySaysSo) {
  dir.Write("acad.exe", "stand-in");
  Load();
  test::TempDir elsewhere;
  // AutoCAD counts as running here even though its process comes from a different folder than the
  // form's acad.exe.
  test::NamedProcess acad(elsewhere.path(), "acad.exe");

  Click("Command_Run");

  EXPECT_EQ(sys.boxes.shown(), std::vector<test::ShownBox>({test::kAutoCadAlreadyRunning}));
  // Only Load's line is there, and no "Executing AutoCAD ..." line is added.
  EXPECT_EQ(StatusMessages(), QStringList({"Pelk is not installed in this work station."}));
  EXPECT_FALSE(form->IsUnloaded());
}

TEST_F(SecondaryCommandsTest, ExecuteAutoCadStartsItLogsOnceAndEndsTheLauncher) {
  test::WriteScript(dir.path() + "/acad.exe", "echo started > \"" + dir.path() + "/marker\"");
  Form1& window = Load();
  // The window is shown first, so isVisible being false afterwards proves the launcher hid it.
  window.show();

  Click("Command_Run");

  EXPECT_EQ(StatusMessages(), QStringList({"Executing AutoCAD ...",
                                           "Pelk is not installed in this work station."}));
  EXPECT_TRUE(window.IsUnloaded());
  EXPECT_FALSE(window.isVisible());
  // The script writes marker once it actually runs, and it may finish after the click returns.
  QTRY_VERIFY(dir.Exists("marker"));
  EXPECT_TRUE(sys.boxes.shown().empty());
  // Waits until the started script has exited, so no acad.exe process outlives the test and
  // misleads the next one.
  QTRY_VERIFY(modVarious::IsProcessRunning(ProcessTable::Default(), "acad.exe") == kFalse);
}

TEST_F(SecondaryCommandsTest, AnAutoCadThatCannotStartIsReportedAndTheLauncherStays) {
  // A file that is not a program makes the start fail.
  dir.Write("acad.exe", "not a program");
  Load();

  Click("Command_Run");

  ASSERT_EQ(sys.boxes.shown().size(), 1u);
  const test::ShownBox& report = sys.boxes.shown()[0];
  EXPECT_EQ(report.title, "Execute AutoCAD");
  EXPECT_EQ(report.style, 16);
  // An rfind at position 0 is a prefix test, so the text must begin with the error number and a
  // blank line.
  EXPECT_EQ(report.text.rfind("Error #31001\n\n", 0), 0u) << report.text;
  // The report names the program as the folder and "\acad.exe" joined with a backslash.
  EXPECT_NE(report.text.find(dir.path() + "\\acad.exe"), std::string::npos) << report.text;
  EXPECT_FALSE(form->IsUnloaded());
  // The command stays enabled so the user can try again.
  EXPECT_TRUE(Enabled("Command_Run"));
}

}  // namespace
}  // namespace pelk
