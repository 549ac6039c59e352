/*
 * Checks that the terms dialog really loads web pages. One test serves a terms page from a
 * loopback HTTP server and waits for its title in the dialog's web view. The other points the
 * dialog at a closed loopback port and waits for the dialog to report the failure over its
 * channel. Each test queues its action with WhenModal before the modal showing, agrees to end the
 * dialog, and then checks the server's request log and the shared TermsAccepted flag.
 */
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "core/Layout.h"
#include "core/TermsAccepted.h"
#include "dialogs/WebDialogsTest.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/LoopbackPorts.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;
using test::WhenModal;

// The web engine starts its helper processes on the first page; on a busy
// machine that takes seconds.
constexpr int kPageWaitMs = 60000;

class WebPageLoadingTest : public test::WebDialogsTest {
 protected:
  void TearDown() override {
    test::WebDialogsTest::TearDown();
    // TermsAccepted outlives the test, so it goes back to kFalse for the next test.
    TermsAccepted = kFalse;
  }

  // Lets the countdown run out at once and agrees.
  static void Agree(QWidget* terms) {
    // Ten ticks end the countdown that keeps cmdAgree disabled; a click before them would be
    // ignored.
    test::Tick(10);
    QTest::mouseClick(Child<QPushButton>(terms, "cmdAgree"), Qt::LeftButton);
  }

  loopback::LoopbackHttpServer server;
};

TEST_F(WebPageLoadingTest, TermsPageFromTheServerArrivesInTheDialog) {
  // The repository is built from the server's own base address, so TermsUrl points at the path
  // served on the next line.
  const std::string repo = layout::RepoFromHost(server.Url(""));
  server.ServeBody("/vault/repository/Pelk/terms.html",
                   "<html><head><title>Pelk terms of use</title></head><body>Terms</body></html>", 200,
                   "text/html");
  dialogs->SetTermsCaption("Terms of use");
  dialogs->NavigateTerms(layout::TermsUrl(repo));

  bool arrived = false;
  QString title;
  WhenModal([&] {
    QWidget* terms = test::ShownDialog("Terms");
    auto* view = Child<QWebEngineView>(terms, "WebBrowser2");
    // qWaitFor spins the event loop inside the modal showing, so the page can arrive; the result
    // and title are kept for the checks after the showing returns.
    arrived = QTest::qWaitFor([&] { return view->title() == "Pelk terms of use"; }, kPageWaitMs);
    title = view->title();
    Agree(terms);
  });
  // Returns only once Agree's click has ended the dialog.
  dialogs->ShowTermsModal();

  EXPECT_TRUE(arrived) << "title shown: " << title.toStdString();
  ASSERT_FALSE(server.requests().empty());
  EXPECT_EQ(server.requests().front().target, "/vault/repository/Pelk/terms.html");
  EXPECT_EQ(TermsAccepted, kTrue);
}

TEST_F(WebPageLoadingTest, UnreachablePageLeavesAWorkingDialog) {
  // What the dialog tells the launcher, from the very start of the showing.
  QByteArrayList lines;
  // Replaces the fixture's dialogs with ones whose channel copies each line the dialog sends into
  // lines, connected before any showing so no line is missed.
  dialogs = CreateWebDialogs(&owner, [&lines] {
    std::unique_ptr<DialogChannel> channel = test::InProcessDialogChannels()();
    QObject::connect(channel.get(), &DialogChannel::received, [&lines](const QByteArray& line) { lines << line; });
    return channel;
  });
  dialogs->SetTermsCaption("Terms of use");
  // Nothing listens on this port, so the page cannot load.
  dialogs->NavigateTerms("http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/terms.html");

  bool failed = false;
  WhenModal([&] {
    // "loaded 0" is the line that reports a page that did not load.
    failed = QTest::qWaitFor([&] { return lines.contains("loaded 0"); }, kPageWaitMs);
    Agree(test::ShownDialog("Terms"));
  });
  dialogs->ShowTermsModal();

  EXPECT_TRUE(failed) << "the page should have failed to load; the dialog said: "
                      << lines.join(" | ").toStdString();
  EXPECT_EQ(TermsAccepted, kTrue);
  EXPECT_EQ(test::VisibleWindow("Terms"), nullptr);
}

}  // namespace
}  // namespace pelk
