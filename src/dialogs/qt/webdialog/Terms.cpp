#include "dialogs/qt/webdialog/Terms.h"

#include <QUrl>
#include <QWebEngineView>

#include "dialogs/qt/webdialog/FixedDialog.h"
#include "platform/qt/ClassicFont.h"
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
  connect(ui_->WebBrowser2, &QWebEngineView::loadFinished, this, &Terms::PageLoaded);
  connect(ui_->cmdAgree, &QPushButton::clicked, this, &Terms::cmdAgree_Click);
  connect(ui_->cmdDisagree, &QPushButton::clicked, this, &Terms::cmdDisagree_Click);
}

Terms::~Terms() = default;

void Terms::Navigate(const QUrl& url) {
  page_ = Page::kLoading;
  ui_->WebBrowser2->setUrl(url);
  EnableButtons();
}

void Terms::ShowSecondsLeft(int secondsLeft) {
  ui_->lblTimer->setText(QString::number(secondsLeft));
  countdownOver_ = secondsLeft == 0;
  ui_->lblTimer->setHidden(countdownOver_);
  EnableButtons();
}

// The web engine reports an error status (404, 500) as a failed load, as it
// does a server that cannot be reached. Where the user goes from the terms
// page afterwards does not change whether the terms were shown.
void Terms::PageLoaded(bool ok) {
  if (page_ != Page::kLoading) return;
  page_ = ok ? Page::kShown : Page::kNotLoaded;
  ui_->WebBrowser2->setHidden(!ok);
  ui_->lblNotLoaded->setHidden(ok);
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
