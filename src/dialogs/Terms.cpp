#include "dialogs/Terms.h"

#include <QUrl>

#include "dialogs/FixedDialog.h"
#include "platform/qt/ClassicFont.h"
#include "ui_Terms.h"

namespace pelk {

Terms::Terms(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Terms>()) {
  ui_->setupUi(this);
  MakeFixedDialog(*this);
  // The same face as the main window's buttons: "MS Sans Serif" 8.25 pt
  // bold where the system has it, a family of its width elsewhere. The
  // buttons' Windows character set 161 (Greek) has no Qt counterpart: Qt
  // picks a font for each script by itself.
  ui_->cmdAgree->setFont(ClassicFont(true));
  ui_->cmdDisagree->setFont(ClassicFont(true));
  connect(ui_->cmdAgree, &QPushButton::clicked, this, &Terms::cmdAgree_Click);
  connect(ui_->cmdDisagree, &QPushButton::clicked, this, &Terms::cmdDisagree_Click);
}

Terms::~Terms() = default;

void Terms::Navigate(const QUrl& url) { ui_->WebBrowser2->setUrl(url); }

void Terms::ShowSecondsLeft(int secondsLeft) {
  ui_->lblTimer->setText(QString::number(secondsLeft));
  const bool over = secondsLeft == 0;
  ui_->lblTimer->setHidden(over);
  ui_->cmdAgree->setEnabled(over);
  ui_->cmdDisagree->setEnabled(over);
}

void Terms::cmdAgree_Click() {
  hide();
  emit answered(true);
}

void Terms::cmdDisagree_Click() {
  hide();
  emit answered(false);
}

}  // namespace pelk
