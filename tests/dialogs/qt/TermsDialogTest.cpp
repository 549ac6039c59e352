/*
 * Covers the terms dialog's countdown and answers. PrepareTerms creates the dialog and starts its
 * one-second Timer1 counting from ten, ShowTerms shows it modal and runs an action on it from
 * WhenModal, and Tick delivers countdown ticks by hand. Until ten ticks have arrived the number
 * shows and both buttons are disabled; after them the number hides and the buttons work. The
 * parameterised suite checks how each way of ending sets TermsAccepted and whether the next
 * showing starts the countdown again; the rest check ignored clicks, reuse, centring and the owner
 * taking no input.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/TermsAccepted.h"
#include "dialogs/qt/WebDialogs.h"
#include "dialogs/qt/WebDialogsTest.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;
using test::ShownDialog;
using test::Tick;
using test::WhenModal;
using test::WaitUntilEnabled;

class TermsDialogTest : public test::WebDialogsTest {
 protected:
  // Starting from kFalse keeps results from depending on an earlier test.
  void SetUp() override { TermsAccepted = kFalse; }
  void TearDown() override {
    test::WebDialogsTest::TearDown();
    TermsAccepted = kFalse;
  }

  // What the install handler does before each showing; the first call
  // creates the dialog and starts its countdown.
  void PrepareTerms() {
    dialogs->SetTermsCaption("Terms of use");
    // about:blank needs no server.
    dialogs->NavigateTerms("about:blank");
  }

  // Shows the dialog modal as the install handler does, runs action on it
  // while it is up, and returns once it has gone.
  template <typename Action>
  void ShowTerms(Action action) {
    PrepareTerms();
    WhenModal([action] { action(static_cast<QDialog*>(ShownDialog("Terms"))); });
    dialogs->ShowTermsModal();
  }

  static void ExpectCounting(QDialog* terms, const QString& secondsLeft) {
    EXPECT_EQ(Child<QLabel>(terms, "lblTimer")->text(), secondsLeft);
    EXPECT_FALSE(Child<QLabel>(terms, "lblTimer")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(terms, "cmdAgree")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(terms, "cmdDisagree")->isEnabled());
  }
  static void ExpectReady(QDialog* terms) {
    EXPECT_TRUE(Child<QLabel>(terms, "lblTimer")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(terms, "cmdDisagree")->isEnabled());
    // cmdAgree also waits for the page, so it is waited for rather than read at once.
    EXPECT_TRUE(WaitUntilEnabled(terms, "cmdAgree")) << "once the page is there";
  }
};

TEST_F(TermsDialogTest, CreationStartsTheOneSecondTimerWithTenSecondsLeft) {
  PrepareTerms();
  // The timer exists and runs right after PrepareTerms, before any showing.
  auto* timer = Child<QTimer>(test::TermsCountdown(), "Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  ShowTerms([](QDialog* terms) {
    ExpectCounting(terms, "10");
    EXPECT_EQ(terms->windowTitle(), "Terms of use");
    terms->close();
  });
}

TEST_F(TermsDialogTest, EachTickCountsDownAndTheTenthEnablesBothButtonsAndHidesTheNumber) {
  PrepareTerms();
  // Stopping Timer1 keeps real seconds from adding ticks between the test's own.
  Child<QTimer>(test::TermsCountdown(), "Timer1")->stop();  // the test delivers the ticks itself
  ShowTerms([](QDialog* terms) {
    // Nine ticks take the number from 10 down to 1 with both buttons still disabled; the tenth
    // ends the countdown.
    for (int secondsLeft = 9; secondsLeft >= 1; --secondsLeft) {
      SCOPED_TRACE(secondsLeft);
      Tick();
      ExpectCounting(terms, QString::number(secondsLeft));
    }
    Tick();
    ExpectReady(terms);
    terms->close();
  });
}

TEST_F(TermsDialogTest, TheCountRunsFromCreationNotFromTheShowing) {
  PrepareTerms();
  // Three ticks before the showing leave 10 - 3 = 7.
  Tick(3);
  ShowTerms([](QDialog* terms) {
    ExpectCounting(terms, "7");
    terms->close();
  });
}

TEST_F(TermsDialogTest, TicksAfterTheCountdownChangeNothingHoweverManyArrive) {
  PrepareTerms();
  Tick(10);
  Tick(70000);  // far beyond the range of the 16-bit count
  // The timer has stopped itself after the tenth tick, so the extra ticks find nothing left to
  // count.
  EXPECT_FALSE(Child<QTimer>(test::TermsCountdown(), "Timer1")->isActive());
  ShowTerms([](QDialog* terms) {
    ExpectReady(terms);
    Tick(5);
    ExpectReady(terms);
    terms->close();
  });
}

// The four ways a showing can end.
enum class Ending { Agree, Decline, CloseBox, EscapeKey };

// One case: whether the countdown ran out first, how the showing ends, TermsAccepted before the
// showing and the value expected after it.
struct EndingCase {
  const char* name;
  bool countdownOver;
  Ending ending;
  Flag before;
  Flag after;
};

// Agree first waits for its button, which needs the page as well as the end of the countdown; the
// other endings act at once.
void End(QDialog* terms, Ending ending) {
  switch (ending) {
    case Ending::Agree:
      EXPECT_TRUE(WaitUntilEnabled(terms, "cmdAgree"));
      QTest::mouseClick(Child<QPushButton>(terms, "cmdAgree"), Qt::LeftButton);
      break;
    case Ending::Decline:
      QTest::mouseClick(Child<QPushButton>(terms, "cmdDisagree"), Qt::LeftButton);
      break;
    case Ending::CloseBox:
      terms->close();
      break;
    case Ending::EscapeKey:
      QTest::keyClick(terms, Qt::Key_Escape);
      break;
  }
}

// Close box and Escape end the showing without answering; the next showing then counts from ten
// again, while an answer leaves the dialog ready.
bool EndsTheDialog(Ending ending) { return ending == Ending::CloseBox || ending == Ending::EscapeKey; }

class TermsEndingTest : public TermsDialogTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TermsEndingTest, AnswersAndPreparesTheNextShowing) {
  const EndingCase& c = GetParam();
  PrepareTerms();
  if (c.countdownOver) Tick(10);
  // Setting the flag first shows whether the ending changed it; a close box keeps whatever answer
  // was there.
  TermsAccepted = c.before;

  bool wasModal = false;
  ShowTerms([&](QDialog* terms) {
    wasModal = terms->isVisible() && QApplication::activeModalWidget() == terms;
    End(terms, c.ending);
  });

  EXPECT_TRUE(wasModal);
  EXPECT_EQ(TermsAccepted, c.after);
  EXPECT_EQ(test::VisibleWindow("Terms"), nullptr);
  // ShowTerms prepares the dialog again; after a close it counts from 10, after an answer it comes
  // back ready.
  ShowTerms([&](QDialog* terms) {
    if (EndsTheDialog(c.ending)) {
      ExpectCounting(terms, "10");
    } else {
      ExpectReady(terms);
    }
    terms->close();
  });
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Endings, TermsEndingTest,
    ::testing::Values(
        EndingCase{"agree_after_countdown", true, Ending::Agree, kFalse, kTrue},
        EndingCase{"decline_after_countdown", true, Ending::Decline, kTrue, kFalse},
        EndingCase{"close_box_during_countdown", false, Ending::CloseBox, kFalse, kFalse},
        EndingCase{"close_box_during_countdown_keeps_an_earlier_answer", false, Ending::CloseBox, kTrue, kTrue},
        EndingCase{"close_box_after_countdown", true, Ending::CloseBox, kFalse, kFalse},
        EndingCase{"escape_after_countdown_acts_as_the_close_box", true, Ending::EscapeKey, kTrue, kTrue}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(TermsDialogTest, ButtonsIgnoreClicksDuringTheCountdown) {
  bool stayedOpen = false;
  ShowTerms([&](QDialog* terms) {
    // Both clicks come while the buttons are disabled, so the dialog stays up and the flag stays
    // kFalse.
    QTest::mouseClick(Child<QPushButton>(terms, "cmdAgree"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(terms, "cmdDisagree"), Qt::LeftButton);
    stayedOpen = terms->isVisible();
    terms->close();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(TermsAccepted, kFalse);
}

TEST_F(TermsDialogTest, HiddenDialogComesBackReadyAndAnswersAtOnce) {
  PrepareTerms();
  Tick(10);
  ShowTerms([](QDialog* terms) { QTest::mouseClick(Child<QPushButton>(terms, "cmdDisagree"), Qt::LeftButton); });
  EXPECT_EQ(TermsAccepted, kFalse);

  // The answered dialog comes back with its countdown over, so agreeing needs no further ticks.
  ShowTerms([](QDialog* terms) {
    EXPECT_TRUE(WaitUntilEnabled(terms, "cmdAgree"));
    QTest::mouseClick(Child<QPushButton>(terms, "cmdAgree"), Qt::LeftButton);
  });
  EXPECT_EQ(TermsAccepted, kTrue);
  EXPECT_EQ(test::VisibleWindow("Terms"), nullptr);
}

TEST_F(TermsDialogTest, IsCentredOverTheMainWindow) {
  QPoint centre;
  ShowTerms([&](QDialog* terms) {
    centre = terms->geometry().center();
    terms->close();
  });
  // Two pixels allow for rounding of the two integer centres.
  EXPECT_LE((centre - owner.geometry().center()).manhattanLength(), 2);
}

// The dialog may run in another program, where Qt's own modality cannot
// reach the main window: the launcher drops its input itself, and nothing
// is replayed once the dialog has gone.
TEST_F(TermsDialogTest, TheMainWindowTakesNoInputWhileTheDialogIsUp) {
  auto* button = new QPushButton(QStringLiteral("Command_Info"), &owner);
  button->setGeometry(8, 8, 100, 25);
  button->show();
  QSignalSpy clicks(button, &QPushButton::clicked);
  dialogs->SetTermsCaption("Terms of use");
  bool closedMeanwhile = true;
  WhenModal([&] {
    QDialog* terms = static_cast<QDialog*>(ShownDialog("Terms"));
    // As the launcher sees a dialog of another program: not modal here.
    terms->hide();
    terms->setWindowModality(Qt::NonModal);
    terms->show();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    // close returns false when the owner refuses to close while the dialog is up.
    closedMeanwhile = owner.close();
    terms->close();
  });
  dialogs->ShowTermsModal();
  // Delivers any input still queued after the showing, which must produce no click.
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_TRUE(owner.isVisible());
  EXPECT_FALSE(closedMeanwhile);
}

}  // namespace
}  // namespace pelk
