#pragma once

#include <QDialog>
#include <memory>

class QUrl;
namespace Ui {
class Terms;
}

namespace pelk {

// The terms-of-use window. Its two answer buttons stay disabled while the
// countdown, kept by the launcher, shows the seconds left in lblTimer. A
// button hides the window and then reports its answer; the close box (or
// Esc) rejects the window without an answer.
class Terms : public QDialog {
  Q_OBJECT

 public:
  explicit Terms(QWidget* parent = nullptr);
  ~Terms() override;

  // Starts loading url and returns; a page that fails to load shows the
  // web engine's own error page.
  void Navigate(const QUrl& url);

  // Shows secondsLeft between the disabled buttons; at 0 hides the number
  // and enables both buttons.
  void ShowSecondsLeft(int secondsLeft);

 signals:
  // A button hid the window: true for "I agree to the terms".
  void answered(bool agreed);

 private:
  void cmdAgree_Click();
  void cmdDisagree_Click();

  std::unique_ptr<Ui::Terms> ui_;
};

}  // namespace pelk
