/*
 * Checks the documentation viewer's showings. A modal showing blocks until the viewer is closed, a
 * modeless one returns with the viewer open, and a closed viewer is destroyed and built again for
 * the next showing with the new address. Viewers left open or hidden must not stop the event loop
 * from ending when the owner closes. PrepareViewer sets the caption and address before each
 * showing, and RequestedUrl reads the address back from the viewer's page view.
 */
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/qt/WebDialogsTest.h"
#include "platform/qt/PageView.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;
using test::ShownDialog;
using test::WhenModal;

class WebBrowserViewerTest : public test::WebDialogsTest {
 protected:
  // What ShowWebPage does before showing.
  void PrepareViewer(const std::string& url) {
    dialogs->SetViewerCaption("Online Documendation");
    dialogs->NavigateViewer(url);
  }
  static QUrl RequestedUrl(QWidget* viewer) {
    return Child<PageView>(viewer, "WebBrowser1")->url();
  }
};

TEST_F(WebBrowserViewerTest, ModalShowingReturnsOnlyWhenTheUserClosesTheViewer) {
  // A fragment on about:blank gives each showing a distinct address with no server.
  PrepareViewer("about:blank#manual");
  bool wasModal = false;
  QString caption;
  QUrl requested;
  WhenModal([&] {
    QWidget* viewer = ShownDialog("WebBrowser");
    wasModal = QApplication::activeModalWidget() == viewer;
    caption = viewer->windowTitle();
    requested = RequestedUrl(viewer);
    viewer->close();
  });
  dialogs->ShowViewer(true);
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(caption, "Online Documendation");
  EXPECT_EQ(requested, QUrl("about:blank#manual"));
  EXPECT_EQ(test::VisibleWindow("WebBrowser"), nullptr);
}

TEST_F(WebBrowserViewerTest, ModelessShowingReturnsAtOnceWithTheViewerOpen) {
  PrepareViewer("about:blank");
  dialogs->ShowViewer(false);
  QWidget* viewer = ShownDialog("WebBrowser");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  viewer->close();
}

TEST_F(WebBrowserViewerTest, ClosedViewerIsBuiltAnewAndLoadsThePageAgain) {
  PrepareViewer("about:blank#first");
  QPointer<QWidget> first;
  WhenModal([&] {
    first = ShownDialog("WebBrowser");
    first->close();
  });
  dialogs->ShowViewer(true);
  // qWaitFor runs the event loop, so deferred deletion can happen and null the QPointer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); })) << "the closed viewer was not destroyed";

  PrepareViewer("about:blank#second");
  QUrl requested;
  WhenModal([&] {
    QWidget* second = ShownDialog("WebBrowser");
    requested = RequestedUrl(second);
    second->close();
  });
  dialogs->ShowViewer(true);
  EXPECT_EQ(requested, QUrl("about:blank#second"));
}

TEST_F(WebBrowserViewerTest, DialogsLeftOpenOrHiddenDoNotKeepTheProgramAlive) {
  dialogs->SetTermsCaption("Terms of use");
  PrepareViewer("about:blank");
  dialogs->ShowViewer(false);

  // Queued to run once exec has started the event loop.
  QTimer::singleShot(0, &owner, [this] { owner.close(); });
  // If the loop has not ended within ten seconds, it exits with 1 so the test fails instead of
  // hanging.
  QTimer::singleShot(10000, qApp, [] {
    ADD_FAILURE() << "the program did not end when the main window closed";
    QCoreApplication::exit(1);
  });
  // The loop must end on its own with 0 once the owner has closed.
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace pelk
