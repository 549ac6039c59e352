#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace pelk {

// Drops the clicks and keys aimed at one window while it lives, and keeps the
// window from being closed meanwhile. Dropped, not deferred: nothing is
// replayed once the blocker has gone. Without a window it drops the input of
// every window of the program. What passes says which of the window's input,
// closing included, still reaches its target.
class InputBlocker final : public QObject {
 public:
  using Pass = std::function<bool(QObject* target, QEvent* event)>;

  explicit InputBlocker(QWidget* window = nullptr, Pass passes = {});
  ~InputBlocker() override;
  InputBlocker(const InputBlocker&) = delete;
  InputBlocker& operator=(const InputBlocker&) = delete;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  bool Blocks(QObject* target, QEvent* event) const;

  QPointer<QWidget> window_;
  bool everyWindow_;
  Pass passes_;
};

}  // namespace pelk
