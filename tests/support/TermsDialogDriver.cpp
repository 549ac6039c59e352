/*
 * Drives the launcher's terms dialog from a test. A polling timer waits for the dialog to be the
 * active modal window, then fast-forwards its countdown, waits for the chosen button to enable and
 * clicks it. Lookups fail the test and throw, and the poll's catch closes the dialog so the modal
 * call returns.
 */
#include "support/TermsDialogDriver.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/WidgetLookup.h"

namespace pelk::test {

QObject* TermsCountdown() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* countdown = window->findChild<QObject*>(QStringLiteral("TermsCountdown"))) return countdown;
  }
  ADD_FAILURE() << "no terms countdown";
  throw std::runtime_error("no terms countdown");
}

void Tick(int times) {
  auto* timer = Child<QTimer>(TermsCountdown(), "Timer1");
  // Invoking the timeout signal directly runs whatever is connected to it at once, without waiting
  // for the timer's interval, so ten calls stand for ten seconds.
  for (int i = 0; i < times; ++i) QMetaObject::invokeMethod(timer, "timeout");
}

bool WaitUntilEnabled(QWidget* terms, const char* button) {
  auto* answer = Child<QPushButton>(terms, button);
  return QTest::qWaitFor([answer] { return answer->isEnabled(); }, kTermsPageWaitMs);
}

QPointer<QObject> AnswerTermsWhenShown(const char* button) {
  // Polls instead of waiting inside the callback, which would keep the
  // modal call from starting.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, button] {
    QWidget* terms = QApplication::activeModalWidget();
    if (terms == nullptr || terms->objectName() != QLatin1String("Terms")) return;
    poll->stop();
    poll->deleteLater();
    try {
      Tick(10);
      if (!WaitUntilEnabled(terms, button)) throw std::runtime_error(std::string(button) + " never became enabled");
      QTest::mouseClick(Child<QPushButton>(terms, button), Qt::LeftButton);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "answering the terms dialog: " << error.what();
      terms->close();
    }
  });
  poll->start(5);
  return poll;
}

}  // namespace pelk::test
