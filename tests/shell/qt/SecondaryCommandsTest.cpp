#include "shell/SecondaryCommandBoxes.h"
#include "support/Form1Fixture.h"
#include "support/NamedProcess.h"

namespace pelk {
namespace {

class SecondaryCommandsTest : public test::Form1Fixture {};

TEST_F(SecondaryCommandsTest, AboutShowsTheVersionSystemsAndWebsiteOnly) {
  Load();  // no acad.exe: the About box works all the same
  sys.boxes.Clear();
  const QStringList before = StatusMessages();

  Click("Command_Help");

  EXPECT_EQ(sys.boxes.shown(), std::vector<test::ShownBox>({test::kAboutBox}));
  EXPECT_EQ(StatusMessages(), before);
}

TEST_F(SecondaryCommandsTest, ExecuteAutoCadWhileItRunsOnlySaysSo) {
  dir.Write("acad.exe", "stand-in");
  Load();
  test::TempDir elsewhere;
  test::NamedProcess acad(elsewhere.path(), "acad.exe");

  Click("Command_Run");

  EXPECT_EQ(sys.boxes.shown(), std::vector<test::ShownBox>({test::kAutoCadAlreadyRunning}));
  EXPECT_EQ(StatusMessages(), QStringList({"Pelk is not installed in this work station."}));
  EXPECT_FALSE(form->IsUnloaded());
}

TEST_F(SecondaryCommandsTest, AnAutoCadThatCannotStartIsReportedAndTheLauncherStays) {
  dir.Write("acad.exe", "not a program");
  Load();

  Click("Command_Run");

  ASSERT_EQ(sys.boxes.shown().size(), 1u);
  const test::ShownBox& report = sys.boxes.shown()[0];
  EXPECT_EQ(report.title, "Execute AutoCAD");
  EXPECT_EQ(report.style, 16);
  EXPECT_EQ(report.text.rfind("Error #31001\n\n", 0), 0u) << report.text;
  EXPECT_NE(report.text.find(dir.path() + "\\acad.exe"), std::string::npos) << report.text;
  EXPECT_FALSE(form->IsUnloaded());
  EXPECT_TRUE(Enabled("Command_Run"));
}

}  // namespace
}  // namespace pelk
