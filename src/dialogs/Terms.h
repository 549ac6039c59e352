#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "dialogs/WebDialogsModule.h"

class QTimer;
class QUrl;
namespace Ui {
class Terms;
}

namespace pelk {

// The terms-of-use dialog. Its two answer buttons stay disabled while
// Timer1 counts ten seconds down in lblTimer. A button hides the dialog and
// then hands its answer to answerTerms; the close box (or Esc) rejects the
// dialog, which ends it without an answer.
class Terms : public QDialog {
  Q_OBJECT

 public:
  Terms(QWidget* owner, webdialogs_module::TermsAnswerSink answerTerms);
  ~Terms() override;

  // Starts loading url and returns; a page that fails to load shows the
  // web engine's own error page.
  void Navigate(const QUrl& url);

 private:
  void Timer1_Timer();
  void cmdAgree_Click();
  void cmdDisagree_Click();

  std::unique_ptr<Ui::Terms> ui_;
  QTimer* Timer1;
  webdialogs_module::TermsAnswerSink answerTerms_;
  std::int16_t Countdown = 0;  // seconds left before the buttons are enabled
};

}  // namespace pelk
