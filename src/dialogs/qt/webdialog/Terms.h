#pragma once

#include <QDialog>
#include <memory>

class QUrl;
namespace Ui {
class Terms;
}

namespace pelk {

// The terms-of-use window. Its two answer buttons stay disabled while the
// countdown, kept by the launcher, shows the seconds left in lblTimer.
// "I agree to the terms" also waits for the page: terms that are still
// loading cannot be agreed to, and when the page fails to load (an error
// status, a server that cannot be reached) lblNotLoaded says so in its place
// and the button stays disabled for this showing; where the page view gave
// up on the page (no browser, no page within its time limit), the view's
// own notice names the address and offers the user's browser instead. A
// button hides the window and then reports its answer; the close box (or
// Esc) rejects the window without an answer.
class Terms : public QDialog {
  Q_OBJECT

 public:
  explicit Terms(QWidget* parent = nullptr);
  ~Terms() override;

  // Starts loading url and returns; only the load of this page decides
  // whether the terms can be agreed to.
  void Navigate(const QUrl& url);

  // Shows secondsLeft between the disabled buttons; at 0 hides the number
  // and enables "No thank you", and "I agree to the terms" once the page has
  // loaded.
  void ShowSecondsLeft(int secondsLeft);

 signals:
  // A button hid the window: true for "I agree to the terms".
  void answered(bool agreed);

 private:
  enum class Page { kLoading, kShown, kNotLoaded };

  void PageLoaded(bool ok);
  void EnableButtons();
  void cmdAgree_Click();
  void cmdDisagree_Click();

  std::unique_ptr<Ui::Terms> ui_;
  Page page_ = Page::kLoading;
  bool countdownOver_ = false;
};

}  // namespace pelk
