#include "dialogs/qt/webdialog/Terms.h"

#include <QUrl>

#include "dialogs/qt/webdialog/FixedDialog.h"
#include "platform/qt/ClassicFont.h"
#include "platform/qt/PageView.h"
#include "ui_Terms.h"

namespace pelk {

Terms::Terms(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Terms>()) {
  ui_->setupUi(this);
  ui_->lblNotLoaded->hide();
  MakeFixedDialog(*this);
  // The same face as the main window's buttons: "MS Sans Serif" 8.25 pt
  // bold where the system has it, a family of its width elsewhere. The
  // buttons' Windows character set 161 (Greek) has no Qt counterpart: Qt
  // picks a font for each script by itself.
  ui_->cmdAgree->setFont(ClassicFont(true));
  ui_->cmdDisagree->setFont(ClassicFont(true));
  ui_->WebBrowser2->SetNotice(QStringLiteral(
      "The terms of use at %1 cannot be shown in this window, so they cannot be agreed to here. "
      "You can read them in your web browser."));
  connect(ui_->WebBrowser2, &PageView::loadFinished, this, &Terms::PageLoaded);
  connect(ui_->cmdAgree, &QPushButton::clicked, this, &Terms::cmdAgree_Click);
  connect(ui_->cmdDisagree, &QPushButton::clicked, this, &Terms::cmdDisagree_Click);
}

Terms::~Terms() = default;

void Terms::Navigate(const QUrl& url) {
  page_ = Page::kLoading;
  ui_->WebBrowser2->Navigate(url);
  EnableButtons();
}

void Terms::ShowSecondsLeft(int secondsLeft) {
  ui_->lblTimer->setText(QString::number(secondsLeft));
  countdownOver_ = secondsLeft == 0;
  ui_->lblTimer->setHidden(countdownOver_);
  EnableButtons();
}

// An error status (404, 500) fails the load, as a server that cannot be
// reached does. A page the view gave up on keeps its own notice, which names
// the address and offers the user's browser. Where the user goes from the
// terms page afterwards does not change whether the terms were shown.
void Terms::PageLoaded(bool ok) {
  if (page_ != Page::kLoading) return;
  page_ = ok ? Page::kShown : Page::kNotLoaded;
  const bool noticeShown = ui_->WebBrowser2->GaveUp();
  ui_->WebBrowser2->setHidden(!ok && !noticeShown);
  ui_->lblNotLoaded->setHidden(ok || noticeShown);
  EnableButtons();
}

void Terms::EnableButtons() {
  ui_->cmdAgree->setEnabled(countdownOver_ && page_ == Page::kShown);
  ui_->cmdDisagree->setEnabled(countdownOver_);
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
