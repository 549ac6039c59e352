/*
 * Tests the terms-of-use dialog that the web dialogs module builds under its owner window. Setting
 * the caption creates the dialog and starts a one-second timer, counting down from ten with both
 * answer buttons disabled. The tenth tick hides the count and enables the buttons. Agree and
 * Decline set the shared TermsAccepted and only hide the dialog for reuse. The close box and
 * Escape leave TermsAccepted unchanged and destroy the dialog, so the next preparation starts a
 * fresh countdown.
 */
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "dialogs/TermsAccepted.h"
#include "dialogs/WebDialogs.h"
#include "dialogs/WebDialogsTest.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;
using test::Tick;
using test::WhenModal;

class TermsDialogTest : public test::WebDialogsTest {
 protected:
  void SetUp() override { TermsAccepted = kFalse; }
  void TearDown() override {
    test::WebDialogsTest::TearDown();
    // TermsAccepted is global, so it is reset both before and after each test to keep tests
    // independent.
    TermsAccepted = kFalse;
  }

  // What the install handler does first: creates the dialog when missing.
  QDialog* PrepareTerms() {
    dialogs->SetTermsCaption("Terms of use");
    return Child<QDialog>(&owner, "Terms");
  }

  // Ten ticks use up the count that starts at 10.
  static void FinishCountdown(QDialog* terms) { Tick(terms, 10); }

  // While counting, the label shows secondsLeft and neither button accepts input.
  static void ExpectCounting(QDialog* terms, const QString& secondsLeft) {
    EXPECT_EQ(Child<QLabel>(terms, "lblTimer")->text(), secondsLeft);
    EXPECT_FALSE(Child<QLabel>(terms, "lblTimer")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(terms, "cmdAgree")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(terms, "cmdDisagree")->isEnabled());
  }
  static void ExpectReady(QDialog* terms) {
    EXPECT_TRUE(Child<QLabel>(terms, "lblTimer")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(terms, "cmdAgree")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(terms, "cmdDisagree")->isEnabled());
  }
};

TEST_F(TermsDialogTest, CreationStartsTheOneSecondTimerWithTenSecondsLeft) {
  QDialog* terms = PrepareTerms();
  ExpectCounting(terms, "10");
  auto* timer = Child<QTimer>(terms, "Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  EXPECT_EQ(terms->windowTitle(), "Terms of use");
}

TEST_F(TermsDialogTest, EachTickCountsDownAndTheTenthEnablesBothButtonsAndHidesTheNumber) {
  QDialog* terms = PrepareTerms();
  // Stopping the real timer keeps its ticks from adding to the ones this test delivers.
  Child<QTimer>(terms, "Timer1")->stop();  // the test delivers the ticks itself
  // Ticks one to nine must show 9 down to 1; the tenth, below, ends the countdown.
  for (int secondsLeft = 9; secondsLeft >= 1; --secondsLeft) {
    SCOPED_TRACE(secondsLeft);
    Tick(terms);
    ExpectCounting(terms, QString::number(secondsLeft));
  }
  Tick(terms);
  ExpectReady(terms);
}

TEST_F(TermsDialogTest, TicksAfterTheCountdownChangeNothingHoweverManyArrive) {
  QDialog* terms = PrepareTerms();
  FinishCountdown(terms);
  const QString lastText = Child<QLabel>(terms, "lblTimer")->text();
  // By now the timer has stopped, yet extra ticks delivered by hand must still change neither the
  // label nor the buttons.
  Tick(terms, 70000);  // far beyond the range of the 16-bit count
  ExpectReady(terms);
  EXPECT_EQ(Child<QLabel>(terms, "lblTimer")->text(), lastText);
  EXPECT_FALSE(Child<QTimer>(terms, "Timer1")->isActive());
}

enum class Ending { Agree, Decline, CloseBox, EscapeKey };

struct EndingCase {
  const char* name;
  bool countdownOver;
  Ending ending;
  Flag before;
  Flag after;
};

void End(QDialog* terms, Ending ending) {
  switch (ending) {
    case Ending::Agree:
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

// Only these endings destroy the dialog; the two buttons merely hide it.
bool EndsTheDialog(Ending ending) { return ending == Ending::CloseBox || ending == Ending::EscapeKey; }

class TermsEndingTest : public TermsDialogTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TermsEndingTest, AnswersAndPreparesTheNextShowing) {
  const EndingCase& c = GetParam();
  QDialog* terms = PrepareTerms();
  // A page is loaded into the dialog before it is shown, as its caller does.
  dialogs->NavigateTerms("about:blank");
  if (c.countdownOver) FinishCountdown(terms);
  TermsAccepted = c.before;
  // The guarded pointer turns null once the dialog is destroyed, which the closing endings wait
  // for.
  const QPointer<QDialog> shown(terms);

  bool wasModal = false;
  // ShowTermsModal blocks until the dialog ends, so the checks and the ending have to run from
  // inside the modal showing.
  WhenModal([&] {
    wasModal = terms->isVisible() && QApplication::activeModalWidget() == terms;
    End(terms, c.ending);
  });
  dialogs->ShowTermsModal();

  EXPECT_TRUE(wasModal);
  EXPECT_EQ(TermsAccepted, c.after);
  if (EndsTheDialog(c.ending)) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); })) << "the dialog was not destroyed";
    // The rebuilt dialog starts counting from ten again.
    ExpectCounting(PrepareTerms(), "10");
  } else {
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown->isHidden());
    // The hidden dialog is reused as it was and stays ready, with no new countdown.
    EXPECT_EQ(PrepareTerms(), shown.data());
    ExpectReady(shown);
  }
}

// Agree and Decline set TermsAccepted whatever it held before. The close box and Escape keep the
// earlier value, whether or not the countdown has ended.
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

// Clicks on the disabled buttons neither close the dialog nor change TermsAccepted; closing it
// ends the modal showing.
TEST_F(TermsDialogTest, ButtonsIgnoreClicksDuringTheCountdown) {
  QDialog* terms = PrepareTerms();
  bool stayedOpen = false;
  WhenModal([&] {
    QTest::mouseClick(Child<QPushButton>(terms, "cmdAgree"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(terms, "cmdDisagree"), Qt::LeftButton);
    stayedOpen = terms->isVisible();
    terms->close();
  });
  dialogs->ShowTermsModal();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(TermsAccepted, kFalse);
}

TEST_F(TermsDialogTest, HiddenDialogComesBackReadyAndAnswersAtOnce) {
  QDialog* terms = PrepareTerms();
  FinishCountdown(terms);
  WhenModal([&] { QTest::mouseClick(Child<QPushButton>(terms, "cmdDisagree"), Qt::LeftButton); });
  dialogs->ShowTermsModal();

  // The dialog that Decline hid is the same one handed back.
  ASSERT_EQ(PrepareTerms(), terms);
  dialogs->NavigateTerms("about:blank");
  // With no countdown to wait for, the first click answers.
  WhenModal([&] { QTest::mouseClick(Child<QPushButton>(terms, "cmdAgree"), Qt::LeftButton); });
  dialogs->ShowTermsModal();
  EXPECT_EQ(TermsAccepted, kTrue);
  EXPECT_TRUE(terms->isHidden());
}

TEST_F(TermsDialogTest, IsCentredOverTheMainWindow) {
  QDialog* terms = PrepareTerms();
  QPoint centre;
  WhenModal([&] {
    centre = terms->geometry().center();
    terms->close();
  });
  dialogs->ShowTermsModal();
  // The two centres may differ by at most two pixels in total.
  EXPECT_LE((centre - owner.geometry().center()).manhattanLength(), 2);
}

}  // namespace
}  // namespace pelk
