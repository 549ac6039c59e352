#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace pelk {

// Drops the clicks and keys aimed at one window while it lives, and keeps the
// window from being closed meanwhile. Dropped, not deferred: nothing is
// replayed once the blocker has gone. Without a window it drops the input of
// every window of the program.
class InputBlocker final : public QObject {
 public:
  explicit InputBlocker(QWidget* window = nullptr);
  ~InputBlocker() override;
  InputBlocker(const InputBlocker&) = delete;
  InputBlocker& operator=(const InputBlocker&) = delete;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  bool Blocks(QObject* target) const;

  QPointer<QWidget> window_;
  bool everyWindow_;
};

}  // namespace pelk
