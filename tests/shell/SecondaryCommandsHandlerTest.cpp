// About and Execute AutoCAD without the window, so that every system the
// platform layer is built for runs them.
#include <gtest/gtest.h>

#include "core/Layout.h"
#include "shell/SecondaryCommandBoxes.h"
#include "shell/SecondaryCommands.h"
#include "shell/WindowlessRun.h"
#include "support/NamedProcess.h"

namespace pelk {
namespace {

// About shows exactly one box, writes no status line and leaves the window loaded.
TEST(SecondaryCommandsHandlerTest, AboutShowsTheVersionSystemsAndWebsiteOnly) {
  test::WindowlessRun run;

  Command_Help_Click(run.ctx);

  EXPECT_EQ(run.sys.boxes.shown(), std::vector<test::ShownBox>({test::kAboutBox}));
  EXPECT_TRUE(run.window.statusLines.empty());
  EXPECT_FALSE(run.window.unloaded);
}

// A process named acad.exe running from another folder is enough to refuse a second start. The
// check goes by process name, not by the launcher folder's path.
TEST(SecondaryCommandsHandlerTest, ExecuteAutoCadWhileItRunsOnlySaysSo) {
  test::WindowlessRun run;
  run.app.Write("acad.exe", "stand-in");
  test::TempDir elsewhere;
  test::NamedProcess acad(elsewhere.path(), "acad.exe");

  Command_Run_Click(run.ctx);

  EXPECT_EQ(run.sys.boxes.shown(), std::vector<test::ShownBox>({test::kAutoCadAlreadyRunning}));
  EXPECT_TRUE(run.window.statusLines.empty());
  EXPECT_FALSE(run.window.hidden);
  EXPECT_FALSE(run.window.unloaded);
}

// When acad.exe exists but cannot be executed, the status line is still written first. Then a
// single report gives error 31001 and the full path of acad.exe, and the window neither hides nor
// unloads.
TEST(SecondaryCommandsHandlerTest, AnAutoCadThatCannotStartIsReportedAndTheLauncherStays) {
  test::WindowlessRun run;
  run.app.Write("acad.exe", "not a program");

  Command_Run_Click(run.ctx);

  EXPECT_EQ(run.window.StatusMessages(), std::vector<std::string>({"Executing AutoCAD ..."}));
  ASSERT_EQ(run.sys.boxes.shown().size(), 1u);
  const test::ShownBox& report = run.sys.boxes.shown()[0];
  EXPECT_EQ(report.title, "Execute AutoCAD");
  EXPECT_EQ(report.style, 16);
  // rfind with start position 0 only matches at the beginning, so this checks that the text starts
  // with the head.
  EXPECT_EQ(report.text.rfind("Error #31001\n\n", 0), 0u) << report.text;
  EXPECT_NE(report.text.find(layout::AcadExe(run.app.path())), std::string::npos) << report.text;
  EXPECT_FALSE(run.window.hidden);
  EXPECT_FALSE(run.window.unloaded);
}

}  // namespace
}  // namespace pelk
