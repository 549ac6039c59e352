// The programs the window's commands start (the web opener and AutoCAD),
// played by shell scripts, so on POSIX systems only.
#include <QTest>
#include <optional>

#include "support/RecordingWebOpener.h"
#include "support/Form1Fixture.h"
#include "support/NamedProcess.h"
#include "sysquery/IsProcessRunning.h"

namespace pelk {
namespace {

// Form1Fixture plus an optional recording web opener, for the tests that start real programs.
class StartedProgramsTest : public test::Form1Fixture {
 protected:
  void UseRecordingWebOpener() { opener.emplace(dir.path()); }

  std::optional<test::RecordingWebOpener> opener;
};

TEST_F(StartedProgramsTest, BothPicturesOpenTheWebsite) {
  dir.Write("acad.exe", "stand-in");
  Load();
  UseRecordingWebOpener();

  Click("Image1");
  // Waits for the asynchronous opener, so the first address is recorded before the second click.
  QTRY_VERIFY(dir.Exists("opened"));
  Click("Image2");
  QTRY_COMPARE(QString::fromStdString(dir.Read("opened")),
               "http://127.0.0.1:9/website/|http://127.0.0.1:9/website/|");
  EXPECT_TRUE(sys.boxes.shown().empty());
  EXPECT_EQ(StatusMessages().size(), 1);
}

TEST_F(StartedProgramsTest, AMissingWebOpenerIsReportedAndTheLauncherStays) {
  dir.Write("acad.exe", "stand-in");
  Load();
  UseRecordingWebOpener();
  // The recording opener is deleted after it is set up, so the click has no opener to run.
  opener->Remove();

  Click("Image2");

  ASSERT_EQ(sys.boxes.shown().size(), 1u);
  EXPECT_NE(sys.boxes.shown()[0].text.find("xdg-open"), std::string::npos);
  EXPECT_EQ(sys.boxes.shown()[0].style, 16);
  EXPECT_FALSE(form->IsUnloaded());
}

TEST_F(StartedProgramsTest, ExecuteAutoCadStartsItLogsOnceAndEndsTheLauncher) {
  // acad.exe is a script whose only effect is to write marker, which shows that it really ran.
  test::WriteScript(dir.path() + "/acad.exe", "echo started > \"" + dir.path() + "/marker\"");
  Form1& window = Load();
  window.show();

  Click("Command_Run");

  EXPECT_EQ(StatusMessages(), QStringList({"Executing AutoCAD ...",
                                           "Pelk is not installed in this work station."}));
  EXPECT_TRUE(window.IsUnloaded());
  EXPECT_FALSE(window.isVisible());
  QTRY_VERIFY(dir.Exists("marker"));
  EXPECT_TRUE(sys.boxes.shown().empty());
  // Waits for the script to end, so no process named acad.exe is left over for later tests.
  QTRY_VERIFY(modVarious::IsProcessRunning(ProcessTable::Default(), "acad.exe") == kFalse);
}

}  // namespace
}  // namespace pelk
