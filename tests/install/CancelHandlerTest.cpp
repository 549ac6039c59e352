// A cancel the user gives at each step of an update, through the handler
// alone: honoured until the installation begins to change, and nothing of
// the package left behind.
#include <gtest/gtest.h>

#include <functional>

#include "HandlerRun.h"
#include "UpdateScene.h"
#include "install/CommandCheck.h"

namespace pelk {
namespace {

// One moment at which to cancel: a test name, a hook set on the recording window, and whether the
// cancel should stop the update.
struct CancelMoment {
  const char* name;
  // Makes the user cancel at that moment of the run.
  std::function<void(test::RecordingWindow& window, Form1State& state)> arrange;
  // False only for the moment after files of the installation began to be deleted.
  bool honoured;
};

void CancelAtLine(test::RecordingWindow& window, Form1State& state, const std::string& message) {
  // Sets UpdateCancelled when a status line ends in " - " plus message. The lambda captures state
  // by reference, so state must outlive the run.
  window.onStatusLine = [&state, message](const std::string& line) {
    if (line.ends_with(" - " + message)) state.UpdateCancelled = true;
  };
}

void CancelAtProgress(test::RecordingWindow& window, Form1State& state, ProgressUnit unit) {
  // Cancels at the first progress report in the given unit: Bytes while downloading, Entries while
  // unpacking.
  window.onProgress = [&state, unit](const test::ShownProgress& shown) {
    if (shown.unit == unit) state.UpdateCancelled = true;
  };
}

class CancelHandlerTest : public ::testing::TestWithParam<CancelMoment> {};

TEST_P(CancelHandlerTest, IsHonouredUntilTheInstallationChangesAndLeavesNoPackage) {
  test::UpdateScene scene;
  const auto before = scene.App();
  test::HandlerRun run(scene.app.path(), scene.update.addresses());
  // With revision 3 installed, the server's revision 5 is an update.
  run.ctx.state.InstalledRevision = 3;
  // Answers the update question. The test expects that question to be the only box shown.
  run.sys.boxes.Answer(box::kYes);
  // The hooks must be in place before the click starts the run.
  GetParam().arrange(run.window, run.ctx.state);

  Command_Check_Click(run.ctx);

  EXPECT_EQ(run.sys.boxes.shown().size(), 1u) << "the question alone";
  if (GetParam().honoured) {
    EXPECT_EQ(run.window.StatusMessages().front(), "Update cancelled.");
    // The whole app folder equals the snapshot taken before the run.
    EXPECT_EQ(scene.App(), before) << "no package, staging folder or partial file";
    EXPECT_TRUE(run.window.buttonEnabled[Button::Check]);
    EXPECT_TRUE(run.window.buttonEnabled[Button::Uninstall]);
    EXPECT_TRUE(run.window.buttonEnabled[Button::Run]);
    // An honoured cancel leaves the Cancel button enabled and then hidden. An update that goes on
    // disables it in between, once the installation starts to change.
    EXPECT_EQ(run.window.cancelButton, std::vector<CancelButton>({CancelButton::Enabled, CancelButton::Hidden}));
  } else {
    EXPECT_EQ(run.window.StatusMessages().front(), "Pelk revision 0005 installed successfully.");
    scene.ExpectRevision5Complete();
    EXPECT_EQ(run.window.cancelButton, std::vector<CancelButton>({CancelButton::Enabled, CancelButton::Disabled,
                                                                  CancelButton::Hidden}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CancelHandlerTest,
    ::testing::Values(
        CancelMoment{"while_the_package_downloads",
                     [](test::RecordingWindow& window, Form1State& state) {
                       CancelAtProgress(window, state, ProgressUnit::Bytes);
                     },
                     true},
        CancelMoment{"once_the_package_is_downloaded",
                     [](test::RecordingWindow& window, Form1State& state) {
                       CancelAtLine(window, state, "Files downloaded successfully");
                     },
                     true},
        CancelMoment{"while_the_package_is_unpacked_beside_the_installation",
                     [](test::RecordingWindow& window, Form1State& state) {
                       CancelAtProgress(window, state, ProgressUnit::Entries);
                     },
                     true},
        CancelMoment{"after_the_installation_began_to_change",
                     [](test::RecordingWindow& window, Form1State& state) {
                       // Too late: the update runs to the end and installs revision 5.
                       CancelAtLine(window, state, "Deleting files ...");
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
