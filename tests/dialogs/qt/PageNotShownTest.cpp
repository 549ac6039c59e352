/*
 * Checks the notice shown when the page view gives up on a page. The loopback server takes the
 * request for kPath and never answers, and GiveUp fires the view's PageTimeLimit timer by hand
 * instead of waiting for it. The terms test checks that the notice names the address, replaces the
 * other message, blocks agreeing but keeps declining, and that its button hands the address to a
 * RecordingWebOpener, which records it in the file opened in the browser folder. TearDown waits
 * for the dialog held in shown to be destroyed.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include "core/TermsAccepted.h"
#include "dialogs/qt/WebDialogsTest.h"
#include "loopback/LoopbackHttpServer.h"
#include "platform/qt/PageView.h"
#include "support/RecordingWebOpener.h"
#include "support/TempDir.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using loopback::LoopbackHttpServer;
using test::Child;
using test::WhenModal;

// A server that takes the request for the page and never answers: the page
// view gives up on it when its time limit, driven here, runs out.
class PageNotShownTest : public test::WebDialogsTest {
 protected:
  // The path is silent for the whole test, so only the driven time limit can end the load.
  PageNotShownTest() { server.ServeSilence(kPath); }
  void TearDown() override {
    test::WebDialogsTest::TearDown();
    // A page still loading must go before the web engine's profile does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, test::kTermsPageWaitMs));
    TermsAccepted = kFalse;
  }

  // Waits for the page's request, then runs the view's time limit out.
  bool GiveUp(QWidget* dialog, const char* view) {
    // Recorded so TearDown can wait for this dialog to go.
    shown = dialog;
    const bool asked = QTest::qWaitFor([&] { return !server.requests().empty(); }, test::kTermsPageWaitMs);
    // Invoking the timeout signal acts as if the limit ran out, without waiting the timer's
    // interval.
    QMetaObject::invokeMethod(Child<QTimer>(Child<PageView>(dialog, view), "PageTimeLimit"), "timeout");
    // Reports whether the request arrived; the view gives up either way.
    return asked;
  }

  // Clicks the notice's button and returns what the user's browser was
  // given, each address followed by |.
  std::string OpenInBrowser(QWidget* dialog) {
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdOpenInBrowser"), Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return browser.Exists("opened"); }, 5000);
    // An empty string when nothing was opened within five seconds, so a missing hand-off shows as
    // an empty result.
    return browser.Exists("opened") ? browser.Read("opened") : std::string();
  }

  static constexpr char kPath[] = "/vault/repository/Pelk/terms.html";
  LoopbackHttpServer server;
  // Declared after server, which must exist before Url is called; the query is kept so the checks
  // can see the whole address pass through.
  const std::string url = server.Url(std::string(kPath) + "?lang=en");
  test::TempDir browser;
  test::RecordingWebOpener opener{browser.path()};
  QPointer<QWidget> shown;
};

TEST_F(PageNotShownTest, TermsGivenUpNameTheirAddressOfferTheUsersBrowserAndCannotBeAgreedTo) {
  dialogs->SetTermsCaption("Terms of use");
  dialogs->NavigateTerms(url);

  bool asked = false;
  QString notice;
  bool noticeShown = false;
  // These start opposite to the expected values, so the checks fail if the action never runs.
  bool otherMessageShown = true;
  bool agreeable = true;
  bool declinable = false;
  std::string opened;
  WhenModal([&] {
    QWidget* terms = test::ShownDialog("Terms");
    asked = GiveUp(terms, "WebBrowser2");
    // Ending the countdown first means a disabled cmdAgree comes from the notice, not from the
    // countdown, and cmdDisagree can be enabled.
    test::Tick(10);
    notice = Child<QLabel>(terms, "lblNotShown")->text();
    noticeShown = Child<QLabel>(terms, "lblNotShown")->isVisible();
    otherMessageShown = Child<QLabel>(terms, "lblNotLoaded")->isVisible();
    agreeable = Child<QPushButton>(terms, "cmdAgree")->isEnabled();
    declinable = Child<QPushButton>(terms, "cmdDisagree")->isEnabled();
    opened = OpenInBrowser(terms);
    // Declining ends the dialog, since agreeing is blocked.
    QTest::mouseClick(Child<QPushButton>(terms, "cmdDisagree"), Qt::LeftButton);
  });
  dialogs->ShowTermsModal();

  ASSERT_TRUE(asked) << "the dialog never asked for its page";
  EXPECT_EQ(server.requests().front().target, std::string(kPath) + "?lang=en");
  EXPECT_TRUE(noticeShown);
  EXPECT_EQ(notice.toStdString(), "The terms of use at " + url +
                                      " cannot be shown in this window, so they cannot be agreed to here. "
                                      "You can read them in your web browser.");
  EXPECT_FALSE(otherMessageShown);
  EXPECT_FALSE(agreeable);
  EXPECT_TRUE(declinable);
  // One address opened once gives url followed by a single "|".
  EXPECT_EQ(opened, url + "|");
  EXPECT_EQ(TermsAccepted, kFalse);
}

TEST_F(PageNotShownTest, ViewerGivenUpNamesTheAddressAndOffersTheUsersBrowser) {
  dialogs->SetViewerCaption("Online Documendation");
  dialogs->NavigateViewer(url);

  QString notice;
  std::string opened;
  WhenModal([&] {
    QWidget* viewer = test::ShownDialog("WebBrowser");
    GiveUp(viewer, "WebBrowser1");
    notice = Child<QLabel>(viewer, "lblNotShown")->text();
    opened = OpenInBrowser(viewer);
    viewer->close();
  });
  dialogs->ShowViewer(true);

  EXPECT_EQ(notice.toStdString(),
            "The page at " + url + " cannot be shown in this window. You can open it in your web browser.");
  EXPECT_EQ(opened, url + "|");
}

}  // namespace
}  // namespace pelk
