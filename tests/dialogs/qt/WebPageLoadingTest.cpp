/*
 * Checks that the terms dialog shows a page fetched over HTTP from a loopback server, and that
 * Agree stays disabled while that page is missing, has failed or is still loading. Each test sets
 * up the server route, gives the dialogs object a caption and an address, queues an action with
 * WhenModal, and then makes the blocking ShowTermsModal call. The queued action inspects the
 * dialog, records what it saw in local variables and ends the dialog with a click. Expectations
 * run only after the modal call returns, on those recorded values. TermsAccepted is global state
 * that the fixture resets after each test.
 */
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <functional>

#include "core/Layout.h"
#include "core/TermsAccepted.h"
#include "dialogs/qt/WebDialogsTest.h"
#include "loopback/LoopbackHttpServer.h"
#include "platform/qt/PageView.h"
#include "support/LoopbackPorts.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using loopback::LoopbackHttpServer;
using test::Child;
using test::WhenModal;

class WebPageLoadingTest : public test::WebDialogsTest {
 protected:
  // The base closes any modal window still open first; resetting TermsAccepted afterwards keeps a
  // test that agreed from passing kTrue on to the next test.
  void TearDown() override {
    test::WebDialogsTest::TearDown();
    TermsAccepted = kFalse;
  }

  // Lets the countdown run out at once and agrees once the page is there.
  static void Agree(QWidget* terms) {
    test::Tick(10);
    // The click runs even when this wait fails; a disabled button ignores it, and the
    // CloseModalWidgets call in WhenModal then ends the dialog.
    EXPECT_TRUE(test::WaitUntilEnabled(terms, "cmdAgree"));
    QTest::mouseClick(Child<QPushButton>(terms, "cmdAgree"), Qt::LeftButton);
  }

  // Each test gets its own server, so every route and every request recorded belongs to that test
  // alone.
  LoopbackHttpServer server;
};

TEST_F(WebPageLoadingTest, TermsPageFromTheServerArrivesInTheDialog) {
  // The repository is derived from this server's base address, so layout::TermsUrl points here;
  // the route served below must be the path TermsUrl builds, which the check on the first request
  // confirms.
  const std::string repo = layout::RepoFromHost(server.Url(""));
  server.ServeBody("/vault/repository/Pelk/terms.html",
                   "<html><head><title>Pelk terms of use</title></head><body>Terms</body></html>", 200,
                   "text/html");
  dialogs->SetTermsCaption("Terms of use");
  dialogs->NavigateTerms(layout::TermsUrl(repo));

  bool arrived = false;
  QString title;
  // Capturing locals by reference holds because the timer fires inside ShowTermsModal, while they
  // are still alive.
  WhenModal([&] {
    QWidget* terms = test::ShownDialog("Terms");
    auto* view = Child<PageView>(terms, "WebBrowser2")->findChild<QWebEngineView*>();
    // qWaitFor keeps the event loop turning, so the page can load while the modal dialog is up;
    // the title is kept for the failure message.
    arrived = QTest::qWaitFor([&] { return view->title() == "Pelk terms of use"; }, test::kTermsPageWaitMs);
    title = view->title();
    Agree(terms);
  });
  // Blocks until the queued action clicks Agree.
  dialogs->ShowTermsModal();

  EXPECT_TRUE(arrived) << "title shown: " << title.toStdString();
  // Asserted so that front() is never read from an empty list.
  ASSERT_FALSE(server.requests().empty());
  EXPECT_EQ(server.requests().front().target, "/vault/repository/Pelk/terms.html");
  EXPECT_EQ(TermsAccepted, kTrue);
}

// One way of failing to deliver the terms; name becomes the test's suffix.
struct UnloadableTerms {
  const char* name;
  std::function<std::string(LoopbackHttpServer&)> route;  // returns the page's address
};
// Makes gtest print the case name instead of the raw bytes of a struct that holds a std::function.
void PrintTo(const UnloadableTerms& c, std::ostream* out) { *out << c.name; }

class TermsNotLoadedTest : public WebPageLoadingTest, public ::testing::WithParamInterface<UnloadableTerms> {};

// Terms the user never saw cannot be agreed to; declining works as always.
TEST_P(TermsNotLoadedTest, CannotBeAgreedToAndSaySo) {
  dialogs->SetTermsCaption("Terms of use");
  // The route runs on this test's server, so any response is in place before the navigation
  // starts.
  dialogs->NavigateTerms(GetParam().route(server));

  bool saidSo = false;
  // Each flag starts at the opposite of its expected value, so an action that never ran fails
  // every expectation.
  bool agreeable = true;
  bool declinable = false;
  bool stayedAfterAgree = false;
  QString said;
  WhenModal([&] {
    QWidget* terms = test::ShownDialog("Terms");
    auto* notLoaded = Child<QLabel>(terms, "lblNotLoaded");
    saidSo = QTest::qWaitFor([&] { return notLoaded->isVisible(); }, test::kTermsPageWaitMs);
    said = notLoaded->text();
    // Runs the countdown past its end, so a disabled Agree can only come from the page that did
    // not load.
    test::Tick(10);
    agreeable = Child<QPushButton>(terms, "cmdAgree")->isEnabled();
    declinable = Child<QPushButton>(terms, "cmdDisagree")->isEnabled();
    EXPECT_FALSE(Child<PageView>(terms, "WebBrowser2")->findChild<QWebEngineView*>()->isVisible()) << "the message stands in its place";
    QTest::mouseClick(Child<QPushButton>(terms, "cmdAgree"), Qt::LeftButton);
    // Agree was clicked while disabled; the dialog still being up shows the click did nothing, and
    // Disagree then ends it.
    stayedAfterAgree = terms->isVisible();
    QTest::mouseClick(Child<QPushButton>(terms, "cmdDisagree"), Qt::LeftButton);
  });
  dialogs->ShowTermsModal();

  EXPECT_TRUE(saidSo) << "the dialog never said that the terms could not be loaded";
  EXPECT_EQ(said, "The terms of use could not be loaded, so they cannot be agreed to. Please try again later.");
  EXPECT_FALSE(agreeable);
  EXPECT_TRUE(declinable);
  EXPECT_TRUE(stayedAfterAgree);
  EXPECT_EQ(TermsAccepted, kFalse);
  EXPECT_EQ(test::VisibleWindow("Terms"), nullptr);
}

// The missing page has no route on the server, the error page answers with status 500 and a body,
// and the refused connection goes to a loopback port with no listener.
INSTANTIATE_TEST_SUITE_P(
    Pages, TermsNotLoadedTest,
    ::testing::Values(
        UnloadableTerms{"missing_page",
                        [](LoopbackHttpServer& s) { return s.Url("/vault/repository/Pelk/terms.html"); }},
        UnloadableTerms{"server_error_page",
                        [](LoopbackHttpServer& s) {
                          s.ServeBody("/terms.html", "<html><body>Internal error</body></html>", 500, "text/html");
                          return s.Url("/terms.html");
                        }},
        UnloadableTerms{"connection_refused",
                        [](LoopbackHttpServer&) {
                          return "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/terms.html";
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebPageLoadingTest, TermsStillLoadingCannotBeAgreedToYet) {
  // The request reaches the server, but the page is never delivered, so it stays loading for the
  // whole test.
  server.ServeSilence("/terms.html");
  dialogs->SetTermsCaption("Terms of use");
  dialogs->NavigateTerms(server.Url("/terms.html"));

  bool asked = false;
  bool agreeable = true;
  bool saidNotLoaded = true;
  // QPointer turns null once the dialog widget is destroyed, which lets the test wait for that
  // after the modal call.
  QPointer<QWidget> terms;
  WhenModal([&] {
    terms = test::ShownDialog("Terms");
    // Waiting for the request means Agree is checked while the load is under way, not before it
    // has begun.
    asked = QTest::qWaitFor([&] { return !server.requests().empty(); }, test::kTermsPageWaitMs);
    test::Tick(10);
    agreeable = Child<QPushButton>(terms, "cmdAgree")->isEnabled();
    saidNotLoaded = Child<QLabel>(terms, "lblNotLoaded")->isVisible();
    QTest::mouseClick(Child<QPushButton>(terms, "cmdDisagree"), Qt::LeftButton);
  });
  dialogs->ShowTermsModal();
  // A page still loading must go before the web engine's profile does.
  EXPECT_TRUE(QTest::qWaitFor([&] { return terms.isNull(); }, test::kTermsPageWaitMs));

  EXPECT_TRUE(asked) << "the dialog never asked for its page";
  EXPECT_FALSE(agreeable);
  EXPECT_FALSE(saidNotLoaded) << "the page may still come";
  EXPECT_EQ(TermsAccepted, kFalse);
}

}  // namespace
}  // namespace pelk
