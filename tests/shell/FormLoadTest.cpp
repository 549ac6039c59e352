// The load handler's decisions without the window, so that every system the
// platform layer is built for runs them.
#include <gtest/gtest.h>

#include <map>

#include "shell/FormLoad.h"
#include "shell/FormLoadCases.h"
#include "shell/WindowlessRun.h"

namespace pelk {
namespace {

using test::BadRevision;
using test::LoadCase;

// Replaces only the first "{App}" with the folder path; a message without the placeholder comes
// back unchanged.
std::string WithFolder(std::string message, const std::string& app) {
  const std::string placeholder = "{App}";
  if (const auto at = message.find(placeholder); at != std::string::npos) message.replace(at, placeholder.size(), app);
  return message;
}

// What the handler sets; the buttons it leaves alone keep their designed state.
std::map<Button, bool> ButtonsSet(const LoadCase& c) {
  // When acad.exe is not found, all three action buttons are disabled. Otherwise only Uninstall is
  // set, so Check and Run keep the window's starting state and are absent from the map.
  if (c.acadFound == kFalse) return {{Button::Check, false}, {Button::Uninstall, false}, {Button::Run, false}};
  return {{Button::Uninstall, c.uninstall}};
}

class FormLoadTest : public ::testing::TestWithParam<LoadCase> {};

// Runs Form_Load on a folder laid out from the row, then checks everything the handler writes.
// labels must stay empty because loading sets no status label.
TEST_P(FormLoadTest, FindsAutoCadAndTheInstalledRevision) {
  const LoadCase& c = GetParam();
  test::WindowlessRun run;
  test::LayOut(run.app, c);

  Form_Load(run.ctx);

  EXPECT_FALSE(run.window.unloaded);
  EXPECT_EQ(run.window.caption, "Pelk Launcher");
  std::vector<std::string> expected;
  // The expected messages are rebuilt with this run's temporary path, which differs on every run.
  for (const std::string& message : c.messages) expected.push_back(WithFolder(message, run.app.path()));
  EXPECT_EQ(run.window.StatusMessages(), expected);
  EXPECT_EQ(run.window.buttonEnabled, ButtonsSet(c));
  EXPECT_TRUE(run.window.labels.empty());
  EXPECT_EQ(run.ctx.state.AcadFound, c.acadFound);
  EXPECT_EQ(run.ctx.state.InstalledRevision, c.installedRevision);
  // The folder-check box appears in every row where acad.exe is not a plain file, including the
  // folder and hidden cases.
  if (c.acad == test::Acad::File) {
    EXPECT_TRUE(run.sys.boxes.shown().empty());
  } else {
    EXPECT_EQ(run.sys.boxes.shown(),
              std::vector<test::ShownBox>({{test::kFolderCheck, 64, "Pelk Launcher Folder Check"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, FormLoadTest, ::testing::ValuesIn(test::kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FormLoadFailureTest : public ::testing::TestWithParam<BadRevision> {};

// For each bad revision file the load must stop. The window is unloaded, no status line is
// written, and exactly one report titled Form_Load begins with "Error #<number>" and a blank line.
TEST_P(FormLoadFailureTest, EndsInTheFormLoadErrorReportWithoutAStatusLine) {
  test::WindowlessRun run;
  run.app.Write("acad.exe", "stand-in");
  run.app.Write("Pelk/revision", GetParam().bytes);

  Form_Load(run.ctx);

  EXPECT_TRUE(run.window.unloaded);
  EXPECT_TRUE(run.window.statusLines.empty());
  ASSERT_EQ(run.sys.boxes.shown().size(), 1u);
  const test::ShownBox& report = run.sys.boxes.shown().front();
  EXPECT_EQ(report.title, "Form_Load");
  EXPECT_EQ(report.style, 16);
  const std::string head = "Error #" + std::to_string(GetParam().number) + "\n\n";
  EXPECT_EQ(report.text.substr(0, head.size()), head) << report.text;
  // Only the head is fixed; the description after it must be non-empty, so a report that carries
  // just the number fails.
  EXPECT_GT(report.text.size(), head.size()) << "the description says what failed";
  // A failed read leaves InstalledRevision at 0.
  EXPECT_EQ(run.ctx.state.InstalledRevision, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FormLoadFailureTest, ::testing::ValuesIn(test::kBadRevisions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
