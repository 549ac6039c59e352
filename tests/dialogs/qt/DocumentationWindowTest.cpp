/*
 * Drives the Documentation button's handler, Command_Info_Click, on the real main window loaded
 * through Form1Fixture with in-process dialog channels, and a loopback server as the update
 * repository. The online test serves a probe page so the connection check succeeds, then checks
 * the modal viewer's caption and loaded page, the network label and the status lines. The offline
 * test keeps the fixture's refusing probe address and checks the warning box instead, with the
 * button still usable and no viewer.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "core/Layout.h"
#include "dialogs/CommandInfo.h"
#include "dialogs/qt/WebDialogsTest.h"
#include "loopback/LoopbackHttpServer.h"
#include "platform/qt/PageView.h"
#include "support/Form1Fixture.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;
using test::WhenModal;

constexpr int kPageWaitMs = 60000;  // the web engine's first page starts its helper processes

// The Documentation handler on the real main window, its labels, its list and
// its viewer, against a loopback update server.
class DocumentationWindowTest : public test::Form1Fixture {
 protected:
  DocumentationWindowTest() : Form1Fixture(InProcessDialogChannels()) {
    dir.Write("acad.exe", "stand-in");
    // The documentation index is then fetched from the loopback server at the path served below.
    addresses.repo = layout::RepoFromHost(server.Url(""));
    server.ServeBody("/vault/repository/Pelk/index.html",
                     "<html><head><title>Pelk documentation</title></head><body>Manual</body></html>", 200,
                     "text/html");
  }

  loopback::LoopbackHttpServer server;
};

TEST_F(DocumentationWindowTest, OnlineMachineSeesTheDocumentationInTheModalViewer) {
  server.ServeBody("/", "<html>probe</html>");
  // A probe address that answers lets the connection check find the line active.
  addresses.probe = server.Url("/");
  Form1& window = Load();
  window.show();

  QString caption;
  bool modal = false;
  QString title;
  WhenModal([&] {
    QWidget* viewer = test::ShownDialog("WebBrowser");
    caption = viewer->windowTitle();
    modal = QApplication::activeModalWidget() == viewer;
    // The page view wraps the web view, so the view is found as its child by type.
    auto* view = Child<PageView>(viewer, "WebBrowser1")->findChild<QWebEngineView*>();
    // A page that never arrives shows in the title compared below.
    (void)QTest::qWaitFor([&] { return view->title() == "Pelk documentation"; }, kPageWaitMs);
    title = view->title();
    // Closing ends the modal showing, so Command_Info_Click returns.
    viewer->close();
  });
  Command_Info_Click(window.context());

  EXPECT_EQ(caption, "Online Documendation");
  EXPECT_TRUE(modal);
  EXPECT_EQ(title, "Pelk documentation");
  EXPECT_EQ(Text("Label_net"), "On");
  EXPECT_EQ(StatusMessages().mid(0, 2),
            QStringList({"Internet line is active and unblocked.", "Checking internet connection ..."}));
  // An online machine gets the viewer and no message box.
  EXPECT_TRUE(sys.boxes.shown().empty());
}

TEST_F(DocumentationWindowTest, OfflineMachineGetsTheBoxAndKeepsTheButton) {
  Form1& window = Load();  // the fixture's probe address refuses connections
  window.show();

  Command_Info_Click(window.context());

  EXPECT_EQ(sys.boxes.shown(), std::vector<test::ShownBox>(
                                   {{"Your Internet line is blocked!\nPlease try again later.", 48, "PC Offline"}}));
  EXPECT_EQ(Text("Label_net"), "Off");
  // The button stays enabled so the user can try again.
  EXPECT_TRUE(Enabled("Command_Info"));
  EXPECT_EQ(test::VisibleWindow("WebBrowser"), nullptr);
  EXPECT_EQ(StatusMessages().front(), "Checking internet connection ...");
}

}  // namespace
}  // namespace pelk
