// The main window while an update runs: painted, its status lines and
// progress shown as the steps go, and deaf to the user until it is done.
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "InstalledAddon.h"
#include "PublishedPackage.h"
#include "core/TermsAccepted.h"
#include "support/Form1Fixture.h"
#include "dialogs/qt/webdialog/InProcessChannel.h"
#include "support/QueuedInput.h"
#include "support/TermsDialogDriver.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;

const QString kDownloading = "Downloading files ...";

// A click and a key press on the About button, as the user makes them.
void QueueUserInput(QWidget* button) {
  test::QueueClick(button);
  test::QueueSpaceKey(button);
}

// Looks at the window whenever it gets to process events during the work.
class WorkWatch : public QObject {
 public:
  WorkWatch(QWidget* window, const test::TempDir& app) : window_(window), app_(app) {
    window_->installEventFilter(this);
    connect(&look_, &QTimer::timeout, this, [this] { Look(); });
    look_.start(0);
  }

  void Stop() {
    look_.stop();
    window_->removeEventFilter(this);
  }

  QStringList linesSeen;    // the newest status line each time it changed
  QStringList downloadBar;  // the bar's texts while the package was still on its way
  QStringList otherBar;     // the bar's texts at other times
  bool inputQueued = false;
  std::optional<qint64> paintDelayMs;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && paintAsked_.isValid() && !paintDelayMs) {
      paintDelayMs = paintAsked_.elapsed();
    }
    return false;
  }

 private:
  void Look() {
    const auto* list = Child<QListWidget>(window_, "List_report");
    const QString line = list->count() > 0 ? list->item(0)->text().mid(11) : QString();
    if (linesSeen.isEmpty() || linesSeen.back() != line) linesSeen << line;
    const auto* bar = Child<QProgressBar>(window_, "Progress_work");
    if (!bar->isVisible()) return;
    const bool downloading = line == kDownloading && !app_.Exists("Pelk.zip");
    (downloading ? downloadBar : otherBar) << bar->text();
    if (downloading && !inputQueued) {
      inputQueued = true;
      QueueUserInput(Child<QPushButton>(window_, "Command_Help"));
      window_->update();
      paintAsked_.start();
    }
  }

  QWidget* window_;
  const test::TempDir& app_;
  QTimer look_;
  QElapsedTimer paintAsked_;
};

struct PackageSize {
  const char* name;
  bool announced;
  const char* downloadText;  // what the bar says late in the download
};

class LiveWindowTest : public test::Form1Fixture, public ::testing::WithParamInterface<PackageSize> {
 protected:
  LiveWindowTest() : Form1Fixture(InProcessDialogChannels()) {
    addresses.repo = update.repo();
    addresses.probe = update.probe();
    TermsAccepted = kFalse;
  }

  test::UpdateServer update;
};

TEST_P(LiveWindowTest, AnUpdateShowsEachStepAndItsProgressAndDropsTheUsersInput) {
  test::LayOutInstalledAddon(dir, 11);
  update.Publish(12);
  const std::string package = update.folder.Read("Pelk.zip");
  // About two thirds of a second for the package.
  update.server.ServePaced("/vault/repository/Pelk/Pelk.zip", package, package.size() * 3 / 2,
                           GetParam().announced);
  Load();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const QSize designed = form->size();
  sys.boxes.Answer(box::kYes);
  test::AnswerTermsWhenShown("cmdAgree");

  WorkWatch seen(form.get(), dir);
  Click("Command_Check");
  seen.Stop();
  // Whatever was left queued would be acted on now.
  QTest::qWait(50);

  EXPECT_EQ(StatusMessages().front(), "Pelk revision 0012 installed successfully.");
  ASSERT_TRUE(seen.inputQueued) << "the download was never seen running";
  EXPECT_EQ(sys.boxes.shown().size(), 1u) << "only the question; no About box, then or later";
  QStringList lines = MessagesSinceLoad();
  std::reverse(lines.begin(), lines.end());
  EXPECT_EQ(seen.linesSeen.mid(seen.linesSeen.indexOf("Checking if AutoCAD is now running ...")), lines)
      << "each line shows when its step starts";
  // Until the answer's headers are in, no download knows its size.
  ASSERT_FALSE(seen.downloadBar.isEmpty());
  for (const QString& text : seen.downloadBar) {
    EXPECT_TRUE(QRegularExpression(R"(^\d+ bytes( of \d+ bytes \(\d+ %\))?$)").match(text).hasMatch())
        << text.toStdString();
  }
  EXPECT_TRUE(QRegularExpression(GetParam().downloadText).match(seen.downloadBar.back()).hasMatch())
      << seen.downloadBar.join(" | ").toStdString();
  EXPECT_TRUE(seen.otherBar.filter(QRegularExpression("^[1-6] of 6 entries$")).size() > 0)
      << seen.otherBar.join(" | ").toStdString();
  ASSERT_TRUE(seen.paintDelayMs.has_value()) << "no paint while the download ran";
  EXPECT_LE(*seen.paintDelayMs, 100);
  EXPECT_FALSE(Child<QProgressBar>(form.get(), "Progress_work")->isVisible());
  EXPECT_EQ(form->size(), designed);

  // The same input once the work is done is acted on.
  QueueUserInput(Child<QPushButton>(form.get(), "Command_Help"));
  QTest::qWait(50);
  ASSERT_EQ(sys.boxes.shown().size(), 3u) << "the click and the key each open the About box";
  EXPECT_EQ(sys.boxes.shown().back().title, "Pelk Launcher");
}

INSTANTIATE_TEST_SUITE_P(
    Packages, LiveWindowTest,
    ::testing::Values(PackageSize{"announced_size", true, R"(^\d+ bytes of \d+ bytes \(\d+ %\)$)"},
                      PackageSize{"unknown_size", false, R"(^\d+ bytes$)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
