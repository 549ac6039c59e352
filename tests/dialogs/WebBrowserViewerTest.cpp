/*
 * Tests the documentation viewer dialog. Setting its caption and navigating it prepares the viewer
 * under the owner window. A modal showing blocks until the user closes the viewer, while a
 * modeless one returns with the viewer still open. A closed viewer is destroyed and built again on
 * the next preparation. The last test checks that dialogs left open or hidden do not keep the
 * event loop from ending when the main window closes.
 */
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "dialogs/WebDialogsTest.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;
using test::WhenModal;

class WebBrowserViewerTest : public test::WebDialogsTest {
 protected:
  // What ShowWebPage does before showing.
  QDialog* PrepareViewer(const std::string& url) {
    dialogs->SetViewerCaption("Online Documendation");
    dialogs->NavigateViewer(url);
    return Child<QDialog>(&owner, "WebBrowser");
  }
  static QUrl RequestedUrl(QDialog* viewer) {
    // requestedUrl holds the address that was asked for, even while loading is unfinished.
    return Child<QWebEngineView>(viewer, "WebBrowser1")->page()->requestedUrl();
  }
};

TEST_F(WebBrowserViewerTest, ModalShowingReturnsOnlyWhenTheUserClosesTheViewer) {
  QDialog* viewer = PrepareViewer("about:blank#manual");
  bool wasModal = false;
  WhenModal([&] {
    wasModal = viewer->isVisible() && QApplication::activeModalWidget() == viewer;
    viewer->close();
  });
  dialogs->ShowViewer(true);
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(viewer->windowTitle(), "Online Documendation");
  EXPECT_EQ(RequestedUrl(viewer), QUrl("about:blank#manual"));
}

TEST_F(WebBrowserViewerTest, ModelessShowingReturnsAtOnceWithTheViewerOpen) {
  QDialog* viewer = PrepareViewer("about:blank");
  dialogs->ShowViewer(false);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Closed here so the open viewer does not outlast the test.
  viewer->close();
}

TEST_F(WebBrowserViewerTest, ClosedViewerIsBuiltAnewAndLoadsThePageAgain) {
  const QPointer<QDialog> first(PrepareViewer("about:blank#first"));
  WhenModal([&] { first->close(); });
  dialogs->ShowViewer(true);
  // Closing must destroy the viewer; qWaitFor processes events until the deferred deletion has
  // happened.
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); })) << "the closed viewer was not destroyed";

  // The new viewer must load its own page, not keep the first one.
  QDialog* second = PrepareViewer("about:blank#second");
  EXPECT_EQ(RequestedUrl(second), QUrl("about:blank#second"));
}

TEST_F(WebBrowserViewerTest, DialogsLeftOpenOrHiddenDoNotKeepTheProgramAlive) {
  dialogs->SetTermsCaption("Terms of use");
  QDialog* terms = Child<QDialog>(&owner, "Terms");
  terms->hide();
  PrepareViewer("about:blank");
  dialogs->ShowViewer(false);

  // Once the loop runs, closing the main window must end exec with 0. If that has not happened
  // after ten seconds, the second timer records a failure and ends the loop with 1.
  QTimer::singleShot(0, &owner, [this] { owner.close(); });
  QTimer::singleShot(10000, qApp, [] {
    ADD_FAILURE() << "the program did not end when the main window closed";
    QCoreApplication::exit(1);
  });
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace pelk
