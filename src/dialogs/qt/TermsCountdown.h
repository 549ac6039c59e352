#pragma once

#include <QObject>
#include <cstdint>

class QTimer;

namespace pelk {

// The terms dialog's ten-second countdown. It belongs to the launcher, not
// to the dialog's window, so that it keeps running while the dialog is
// hidden between showings and a later showing in the run comes up ready.
// Its Timer1 ticks once a second from creation.
class TermsCountdown : public QObject {
  Q_OBJECT

 public:
  explicit TermsCountdown(QObject* parent);

  int SecondsLeft() const { return Countdown; }

 signals:
  void changed(int secondsLeft);

 private:
  void Timer1_Timer();

  QTimer* Timer1;
  std::int16_t Countdown = 10;  // seconds left before the buttons are enabled
};

}  // namespace pelk
