/*
 * Tests the documentation command handler against a loopback HTTP server, which acts as both the
 * repository host and, in most tests, the internet probe. When InternetOk is already kTrue, the
 * viewer opens without a probe. Otherwise the handler probes, stores the outcome in
 * ctx.state.InternetOk and colours the Net label. It then either opens the documentation page
 * below the repository or shows the offline box. A viewer that cannot be created is reported in an
 * error box, and the window stays loaded.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/Layout.h"
#include "dialogs/CommandInfo.h"
#include "loopback/LoopbackHttpServer.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "support/LoopbackPorts.h"
#include "support/RecordingWindow.h"
#include "support/TestServices.h"

namespace pelk {
namespace {

using test::ShownBox;
using test::ShownLabel;
using Messages = std::vector<std::string>;

// The box the handler shows after a failed probe: text, style number and title.
const ShownBox kOfflineBox{"Your Internet line is blocked!\nPlease try again later.", 48, "PC Offline"};

class CommandInfoTest : public ::testing::Test {
 protected:
  CommandInfoTest() { server.ServeBody("/", "<html><head><title>Probe</title></head></html>"); }

  LauncherContext Context(MainWindowPort& port, const std::string& probe) {
    // The first two addresses are the repository, derived from the server's host, and the probe
    // address; the remaining ones are left empty.
    return LauncherContext{"/opt/acad", {layout::RepoFromHost(server.Url("")), probe, "", ""}, {}, port, sys.services};
  }
  // A loopback port with nothing listening, so a probe sent there fails.
  std::string ClosedProbe() const { return "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/"; }
  // Where the handler must point the viewer: the documentation page under the repository path.
  std::string DocumentationUrl() const { return server.Url("/vault/repository/Pelk/index.html"); }

  loopback::LoopbackHttpServer server;
  test::TestServices sys;
  test::RecordingWindow window;
};

TEST_F(CommandInfoTest, OnlineFromAnEarlierProbeOpensTheViewerAtOnce) {
  LauncherContext ctx = Context(window, server.Url("/"));
  ctx.state.InternetOk = kTrue;

  Command_Info_Click(ctx);

  // A remembered kTrue is taken as it is, with no request to the server.
  EXPECT_TRUE(server.requests().empty()) << "probed again";
  EXPECT_TRUE(window.statusLines.empty());
  EXPECT_TRUE(window.labels.empty());
  EXPECT_EQ(window.viewerCaption, "Online Documendation");
  EXPECT_EQ(window.viewerUrl, DocumentationUrl());
  EXPECT_EQ(window.viewerShows, std::vector<bool>{true});
  EXPECT_TRUE(sys.boxes.shown().empty());
}

TEST_F(CommandInfoTest, SucceedingProbeIsLoggedRememberedAndOpensTheViewer) {
  LauncherContext ctx = Context(window, server.Url("/"));

  Command_Info_Click(ctx);

  EXPECT_EQ(ctx.state.InternetOk, kTrue);
  // StatusMessages lists the newest first.
  EXPECT_EQ(window.StatusMessages(),
            (Messages{"Internet line is active and unblocked.", "Checking internet connection ..."}));
  EXPECT_EQ(window.labels[StatusLabel::Net], (std::vector<ShownLabel>{{"On", kPureGreen}}));
  EXPECT_EQ(window.viewerUrl, DocumentationUrl());
  EXPECT_EQ(window.viewerShows, std::vector<bool>{true});
  // A successful probe neither enables nor disables any button.
  EXPECT_TRUE(window.buttonEnabled.empty());

  Command_Info_Click(ctx);
  // The probe from the first click is the only request made; with InternetOk now kTrue, the second
  // click skips the probe.
  EXPECT_EQ(server.requests().size(), 1u) << "the second click probed again";
  EXPECT_EQ(window.viewerShows, (std::vector<bool>{true, true}));
}

TEST_F(CommandInfoTest, FailingProbeShowsTheOfflineBoxOnlyAndProbesAgainNextTime) {
  LauncherContext ctx = Context(window, ClosedProbe());

  Command_Info_Click(ctx);

  EXPECT_EQ(ctx.state.InternetOk, kFalse);
  EXPECT_EQ(sys.boxes.shown(), std::vector<ShownBox>{kOfflineBox});
  EXPECT_EQ(window.StatusMessages(), Messages{"Checking internet connection ..."});
  EXPECT_EQ(window.labels[StatusLabel::Net], (std::vector<ShownLabel>{{"Off", kPureRed}}));
  EXPECT_TRUE(window.viewerShows.empty());
  EXPECT_EQ(window.viewerCaption, "");
  EXPECT_TRUE(window.buttonEnabled.empty()) << "Command_Info must stay enabled";

  // The failed probe left InternetOk at kFalse, so this click probes again; pointing the probe at
  // the server makes it succeed.
  ctx.addresses.probe = server.Url("/");
  Command_Info_Click(ctx);
  EXPECT_EQ(ctx.state.InternetOk, kTrue);
  EXPECT_EQ(window.viewerShows, std::vector<bool>{true});
}

// The viewer of a window whose web dialogs cannot be loaded.
class WindowWithoutViewer : public test::RecordingWindow {
 public:
  // Throws on the first viewer call the handler makes, before any page is set or shown.
  void SetViewerCaption(const std::string&) override {
    throw RuntimeError(err::kCannotCreateObject, "Cannot load the web page dialogs module /opt/x.so");
  }
};

TEST_F(CommandInfoTest, ViewerThatCannotBeCreatedIsReportedAndTheLauncherStays) {
  WindowWithoutViewer broken;
  LauncherContext ctx = Context(broken, server.Url("/"));
  ctx.state.InternetOk = kTrue;

  Command_Info_Click(ctx);

  // The box gives the thrown error's number and description, and its title is the viewer's
  // caption.
  EXPECT_EQ(sys.boxes.shown(),
            (std::vector<ShownBox>{
                {"Error #429\n\nCannot load the web page dialogs module /opt/x.so", 16, "Online Documendation"}}));
  // The handler catches the failure, so the main window is not unloaded.
  EXPECT_FALSE(broken.unloaded);
}

}  // namespace
}  // namespace pelk
