#include "dialogs/Terms.h"

#include <QTimer>
#include <QUrl>

#include "dialogs/FixedDialog.h"
#include "ui_Terms.h"

namespace pelk {
namespace {

// Designer files hold whole points only.
constexpr double kAnswerFontPoints = 8.25;

void SetAnswerFontSize(QWidget& button) {
  // The buttons' Windows character set 161 (Greek) has no Qt counterpart:
  // Qt picks a font for each script by itself.
  QFont font = button.font();
  font.setPointSizeF(kAnswerFontPoints);
  button.setFont(font);
}

}  // namespace

Terms::Terms(QWidget* owner, webdialogs_module::TermsAnswerSink answerTerms)
    : QDialog(owner), ui_(std::make_unique<Ui::Terms>()), Timer1(new QTimer(this)),
      answerTerms_(answerTerms) {
  ui_->setupUi(this);
  MakeFixedDialog(*this);
  SetAnswerFontSize(*ui_->cmdAgree);
  SetAnswerFontSize(*ui_->cmdDisagree);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, &Terms::Timer1_Timer);
  connect(ui_->cmdAgree, &QPushButton::clicked, this, &Terms::cmdAgree_Click);
  connect(ui_->cmdDisagree, &QPushButton::clicked, this, &Terms::cmdDisagree_Click);

  Countdown = 10;
  ui_->lblTimer->setText(QString::number(Countdown));
  Timer1->start(1000);
  ui_->cmdAgree->setEnabled(false);
  ui_->cmdDisagree->setEnabled(false);
}

Terms::~Terms() = default;

void Terms::Navigate(const QUrl& url) { ui_->WebBrowser2->setUrl(url); }

void Terms::Timer1_Timer() {
  // Once the count is over, ticks must neither wrap into a new countdown nor
  // touch the buttons again.
  if (Countdown == 0) return;
  --Countdown;
  ui_->lblTimer->setText(QString::number(Countdown));
  if (Countdown == 0) {
    ui_->cmdAgree->setEnabled(true);
    ui_->cmdDisagree->setEnabled(true);
    ui_->lblTimer->hide();
    Timer1->stop();
  }
}

void Terms::cmdAgree_Click() {
  hide();
  answerTerms_(kTrue);
}

void Terms::cmdDisagree_Click() {
  hide();
  answerTerms_(kFalse);
}

}  // namespace pelk
