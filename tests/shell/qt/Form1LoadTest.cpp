/*
 * Runs the shared load cases and bad revision files through the real Qt window instead of the
 * handler alone. It reads the results back from the status list, the button states, the status
 * labels and the window's context state. Two further tests check that a non-ASCII folder name
 * reaches the status list intact and that LogStatus puts the newest line first. Each test prepares
 * dir before calling Load, because loading runs the handler at once.
 */
#include <QLabel>
#include <optional>

#include "core/LogStatus.h"
#include "shell/FormLoadCases.h"
#include "support/Form1Fixture.h"

namespace pelk {
namespace {

using test::BadRevision;
using test::LoadCase;

class Form1Load : public test::Form1Fixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Form1Load, FindsAutoCadAndTheInstalledRevision) {
  const LoadCase& c = GetParam();
  test::LayOut(dir, c);

  Form1& window = Load();

  EXPECT_FALSE(window.IsUnloaded());
  QStringList expected;
  // QString::replace substitutes every "{App}", unlike the windowless helper. The messages hold at
  // most one, so both tests expect the same text.
  for (const std::string& message : c.messages) {
    expected << QString::fromStdString(message).replace("{App}", QString::fromStdString(dir.path()));
  }
  EXPECT_EQ(StatusMessages(), expected);
  // Here all five buttons are read back: Help and Info must always be enabled, while the other
  // three follow the row.
  EXPECT_EQ(Enabled("Command_Check"), c.check);
  EXPECT_EQ(Enabled("Command_Uninstall"), c.uninstall);
  EXPECT_EQ(Enabled("Command_Run"), c.run);
  EXPECT_TRUE(Enabled("Command_Help"));
  EXPECT_TRUE(Enabled("Command_Info"));
  // Loading leaves both status values at their designed " -".
  EXPECT_EQ(Text("Label_net"), " -");
  EXPECT_EQ(Text("Label_server"), " -");
  EXPECT_EQ(window.context().state.AcadFound, c.acadFound);
  EXPECT_EQ(window.context().state.InstalledRevision, c.installedRevision);
  if (c.acad == test::Acad::File) {
    EXPECT_TRUE(sys.boxes.shown().empty());
  } else {
    EXPECT_EQ(sys.boxes.shown(),
              std::vector<test::ShownBox>({{test::kFolderCheck, 64, "Pelk Launcher Folder Check"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, Form1Load, ::testing::ValuesIn(test::kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Form1LoadFailure : public test::Form1Fixture, public ::testing::WithParamInterface<BadRevision> {};

TEST_P(Form1LoadFailure, EndsInTheFormLoadErrorReportWithoutAStatusLine) {
  dir.Write("acad.exe", "stand-in");
  dir.Write("Pelk/revision", GetParam().bytes);

  Form1& window = Load();

  EXPECT_TRUE(window.IsUnloaded());
  // A failed load must also leave the window hidden, not just unloaded.
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(StatusMessages().isEmpty());
  ASSERT_EQ(sys.boxes.shown().size(), 1u);
  const test::ShownBox& report = sys.boxes.shown().front();
  EXPECT_EQ(report.title, "Form_Load");
  EXPECT_EQ(report.style, 16);
  const std::string head = "Error #" + std::to_string(GetParam().number) + "\n\n";
  EXPECT_EQ(report.text.substr(0, head.size()), head) << report.text;
  EXPECT_GT(report.text.size(), head.size()) << "the description says what failed";
  EXPECT_EQ(window.context().state.InstalledRevision, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, Form1LoadFailure, ::testing::ValuesIn(test::kBadRevisions),
                         [](const auto& info) { return std::string(info.param.name); });

class Form1StatusLog : public test::Form1Fixture {};

// app points at a subfolder whose name holds UTF-8 bytes and which has no acad.exe. The one status
// line must be the not-found message with those bytes decoded back as UTF-8.
TEST_F(Form1StatusLog, ShowsAFolderNameOutsideAsciiAsItIsWritten) {
  const std::string folder = "AutoCAD \xc3\x9c";  // "AutoCAD Ü" in UTF-8, as the platform layer hands it over
  dir.MakeFolder(folder);
  app = dir.path() + "\\" + folder;

  Load();

  EXPECT_EQ(StatusMessages(), QStringList({QString::fromUtf8("acad.exe not found in " + app)}));
}

// The load writes its own line first. Each LogStatus call then goes on top, so the list reads
// third, second, then the load's line.
TEST_F(Form1StatusLog, PutsTheNewestTimeStampedLineOnTop) {
  dir.Write("acad.exe", "stand-in");
  Form1& window = Load();
  modVarious::LogStatus(window.context(), "second");
  modVarious::LogStatus(window.context(), "third");
  EXPECT_EQ(StatusMessages(),
            QStringList({"third", "second", "Pelk is not installed in this work station."}));
}

}  // namespace
}  // namespace pelk
