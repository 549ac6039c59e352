// Cancelling an update through the real window while the package trickles in
// from the loopback server: the transfer stops at once, nothing is left
// behind, and the window is usable again.
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>

#include "InstalledAddon.h"
#include "UpdateWindowFixture.h"
#include "files/TreeListing.h"
#include "support/QueuedInput.h"
#include "support/TermsDialogDriver.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;
using test::ShownBox;

// The loopback server serves the package slowly at this path.
const char kPackagePath[] = "/vault/repository/Pelk/Pelk.zip";
// The box shown when the window is closed during the download, compared as text, number and title.
const ShownBox kCloseQuestion{"An update is being downloaded.\n\nDo you want to cancel it and close the launcher?",
                              52, "Cancel Update"};

// Acts once, the first time the window processes events while the download
// has begun to bring bytes, and notes when.
class DownloadWatch : public QObject {
 public:
  DownloadWatch(QWidget* window, std::function<void(QWidget*)> act) : window_(window), act_(std::move(act)) {
    // A 0 ms timer fires on each pass of the event loop, so Look runs repeatedly while the
    // download is in progress.
    connect(&look_, &QTimer::timeout, this, [this] { Look(); });
    look_.start(0);
  }

  QElapsedTimer sinceAct;
  bool cancelShownEnabled = false;

 private:
  void Look() {
    const auto* bar = Child<QProgressBar>(window_, "Progress_work");
    const auto* cancel = Child<QPushButton>(window_, "Command_Cancel");
    const QString newest = Child<QListWidget>(window_, "List_report")->item(0)->text().mid(11);
    // Acts only once, and only when the newest report line, after its first 11 characters, reads
    // "Downloading files ..." and the progress bar is visible with some bytes shown.
    if (sinceAct.isValid() || newest != "Downloading files ..." || !bar->isVisible() || bar->value() == 0) return;
    cancelShownEnabled = cancel->isVisible() && cancel->isEnabled();
    // Stops the timer so the act happens once, and starts the clock just before it, so the elapsed
    // time runs from the cancel.
    look_.stop();
    sinceAct.start();
    act_(window_);
  }

  QWidget* window_;
  std::function<void(QWidget*)> act_;
  QTimer look_;
};

struct CancelWay {
  const char* name;
  std::function<void(QWidget* window)> act;
  std::vector<ShownBox> boxes;  // after the update question
  // Whether the form ends up unloaded.
  bool windowCloses;
  // The declining case passes kNo.
  int closeAnswer = box::kYes;  // to the question that closing the window asks
};

class CancelTest : public test::UpdateWindowFixture, public ::testing::WithParamInterface<CancelWay> {};

TEST_P(CancelTest, StopsTheDownloadWithinASecondAndLeavesTheInstallationAndAUsableWindow) {
  test::LayOutInstalledAddon(dir, 11);
  update.Publish(12);
  const std::string package = update.folder.Read("Pelk.zip");
  // Some twenty seconds for the whole package.
  const loopback::SentBytes sent = update.server.ServePaced(kPackagePath, package, package.size() / 20 + 1);
  const auto before = test::TreeContent(dir.path());
  Load();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const QSize designed = form->size();
  // Queued answers: the first goes to the update question, the second to the close question when
  // closing asks it.
  sys.boxes.Answer(box::kYes);
  sys.boxes.Answer(GetParam().closeAnswer);
  test::AnswerTermsWhenShown("cmdAgree");
  DownloadWatch watch(form.get(), GetParam().act);

  // Returns only when the update handler ends, by which time the watch has acted.
  Click("Command_Check");

  ASSERT_TRUE(watch.sinceAct.isValid()) << "the download was never seen running";
  // Read after Click returns, so it measures the time until the window is usable again.
  const qint64 cancelToUsableMs = watch.sinceAct.elapsed();
  std::cout << "[ measure  ] " << GetParam().name << ": " << cancelToUsableMs
            << " ms from the cancel to a usable window\n";
  EXPECT_LT(cancelToUsableMs, 1000);
  EXPECT_TRUE(watch.cancelShownEnabled) << "Cancel offered while the package downloads";
  // Fewer bytes sent than the package holds means the transfer stopped before the end.
  EXPECT_LT(sent->load(), package.size()) << "the transfer stopped early";
  // The two newest messages.
  EXPECT_EQ(MessagesSinceLoad().mid(0, 2), QStringList({"Update cancelled.", "Downloading files ..."}));
  std::vector<ShownBox> boxes{{"Pelk update available.\nInstalled: 0011\nServer   : 0012\n\nDo you want to update now?" +
                                  update.QuestionDetails(),
                              68, "Server Check"}};
  boxes.insert(boxes.end(), GetParam().boxes.begin(), GetParam().boxes.end());
  EXPECT_EQ(sys.boxes.shown(), boxes) << "no failure box";
  EXPECT_EQ(test::TreeContent(dir.path()), before) << "the installation as it was, no partial file";
  EXPECT_EQ(form->IsUnloaded(), GetParam().windowCloses);
  // A closed window has no buttons left to check.
  if (GetParam().windowCloses) return;
  EXPECT_TRUE(Enabled("Command_Run"));
  EXPECT_TRUE(Enabled("Command_Check"));
  EXPECT_TRUE(Enabled("Command_Uninstall"));
  EXPECT_TRUE(Child<QPushButton>(form.get(), "Command_Cancel")->isHidden());
  EXPECT_EQ(form->size(), designed);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelTest,
    ::testing::Values(
        CancelWay{"cancel_button",
                  [](QWidget* window) { test::QueueClick(Child<QPushButton>(window, "Command_Cancel")); }, {}, false},
        CancelWay{"escape_key",
                  [](QWidget* window) { test::QueueEscapeKey(Child<QPushButton>(window, "Command_Help")); }, {},
                  false},
        CancelWay{"closing_the_window_agreed", [](QWidget* window) { window->close(); }, {kCloseQuestion}, true},
        // The update goes on and the window stays, until Cancel.
        CancelWay{"closing_the_window_declined_then_the_cancel_button",
                  [](QWidget* window) {
                    window->close();
                    // Closing asks the question and is declined, so the window stays; the queued
                    // click then cancels.
                    test::QueueClick(Child<QPushButton>(window, "Command_Cancel"));
                  },
                  {kCloseQuestion}, false, box::kNo}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
