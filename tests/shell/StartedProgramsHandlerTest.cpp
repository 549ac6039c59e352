// The handlers that start the website's opener or AutoCAD, without the
// window, with stand-ins written as shell scripts (POSIX systems only).
#include <gtest/gtest.h>

#include "core/Layout.h"
#include "support/RecordingWebOpener.h"
#include "shell/SecondaryCommands.h"
#include "shell/WindowlessRun.h"
#include "support/Eventually.h"
#include "support/NamedProcess.h"
#include "sysquery/IsProcessRunning.h"

namespace pelk {
namespace {

// A picture click passes the website address as the opener's only argument. The recorder appends
// "|" after each argument, so the file must hold exactly the address followed by one bar.
TEST(StartedProgramsHandlerTest, APictureOpensTheWebsite) {
  test::WindowlessRun run;
  test::RecordingWebOpener opener(run.app.path());

  Image_Click(run.ctx);

  // The opener runs in its own process, so the file is polled until it exists with that content.
  EXPECT_TRUE(test::Eventually([&] {
    return run.app.Exists("opened") && run.app.Read("opened") == "http://127.0.0.1:9/website/|";
  }));
  EXPECT_TRUE(run.sys.boxes.shown().empty());
  EXPECT_TRUE(run.window.statusLines.empty());
  EXPECT_FALSE(run.window.unloaded);
}

// PATH holds only the recorder's folder, and the script has been removed, so starting the opener
// fails. The handler shows one box naming xdg-open and keeps the launcher loaded.
TEST(StartedProgramsHandlerTest, AMissingWebOpenerIsReportedAndTheLauncherStays) {
  test::WindowlessRun run;
  test::RecordingWebOpener opener(run.app.path());
  opener.Remove();

  Image_Click(run.ctx);

  ASSERT_EQ(run.sys.boxes.shown().size(), 1u);
  EXPECT_NE(run.sys.boxes.shown()[0].text.find("xdg-open"), std::string::npos);
  EXPECT_EQ(run.sys.boxes.shown()[0].style, 16);
  EXPECT_EQ(run.sys.boxes.shown()[0].title, "Pelk Launcher");
  EXPECT_FALSE(run.window.unloaded);
}

// With an acad.exe that starts, one status line is written, then the window hides and unloads
// without showing any box.
TEST(StartedProgramsHandlerTest, ExecuteAutoCadStartsItLogsOnceAndEndsTheLauncher) {
  test::WindowlessRun run;
  test::WriteScript(run.app.path() + "/acad.exe", "echo started > \"" + run.app.path() + "/marker\"");

  Command_Run_Click(run.ctx);

  EXPECT_EQ(run.window.StatusMessages(), std::vector<std::string>({"Executing AutoCAD ..."}));
  EXPECT_TRUE(run.window.hidden);
  EXPECT_TRUE(run.window.unloaded);
  EXPECT_TRUE(run.sys.boxes.shown().empty());
  EXPECT_TRUE(test::Eventually([&] { return run.app.Exists("marker"); }));
  // After the marker appears, the process table must eventually show no process named acad.exe.
  // That is the same name the already-running check looks for.
  EXPECT_TRUE(test::Eventually(
      [] { return modVarious::IsProcessRunning(ProcessTable::Default(), layout::kAcadImageName) == kFalse; }));
}

}  // namespace
}  // namespace pelk
