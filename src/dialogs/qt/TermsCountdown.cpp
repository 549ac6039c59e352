#include "dialogs/qt/TermsCountdown.h"

#include <QTimer>

namespace pelk {

TermsCountdown::TermsCountdown(QObject* parent) : QObject(parent), Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("TermsCountdown"));
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, &TermsCountdown::Timer1_Timer);
  Timer1->start(1000);
}

void TermsCountdown::Timer1_Timer() {
  // Once the count is over, ticks must neither wrap into a new countdown nor
  // touch the buttons again.
  if (Countdown == 0) return;
  --Countdown;
  if (Countdown == 0) Timer1->stop();
  emit changed(Countdown);
}

}  // namespace pelk
