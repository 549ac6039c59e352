/*
 * Shows a page through a PageEngine in a stacked layout, with a notice page behind it that takes
 * its place when the page is given up on. Navigate sets loading_ and starts the timer, and the
 * first of two ends clears it: the engine's loadFinished reaching Finished, or the timer reaching
 * GiveUp. Whichever comes first emits loadFinished once, and the other then finds loading_ false
 * and does nothing. Without an engine every navigation goes straight to GiveUp, with the engine's
 * failure text added to the notice.
 */
#include "platform/qt/PageView.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ProgramStarter.h"
#include "platform/RuntimeError.h"
#include "platform/qt/PageEngine.h"

namespace pelk {
namespace {

// The stretches above and below keep the sentence and the button centred vertically, whatever the
// view's height.
QWidget* NoticeWidget(QLabel* sentence, QPushButton* button) {
  auto* notice = new QWidget;
  auto* layout = new QVBoxLayout(notice);
  layout->addStretch();
  layout->addWidget(sentence);
  layout->addWidget(button, 0, Qt::AlignHCenter);
  layout->addStretch();
  return notice;
}

}  // namespace

PageView::PageView(QWidget* parent)
    : QWidget(parent),
      stack_(new QStackedLayout(this)),
      lblNotShown_(new QLabel),
      cmdOpenInBrowser_(new QPushButton(QStringLiteral("Open in browser"))),
      timeLimit_(new QTimer(this)),
      sentence_(QStringLiteral("The page at %1 cannot be shown in this window. You can open it in your web browser.")) {
  lblNotShown_->setObjectName(QStringLiteral("lblNotShown"));
  lblNotShown_->setAlignment(Qt::AlignCenter);
  lblNotShown_->setWordWrap(true);
  lblNotShown_->setMargin(24);
  // Plain text, so that an address holding markup characters is shown as typed rather than read as
  // rich text.
  lblNotShown_->setTextFormat(Qt::PlainText);
  cmdOpenInBrowser_->setObjectName(QStringLiteral("cmdOpenInBrowser"));
  notice_ = NoticeWidget(lblNotShown_, cmdOpenInBrowser_);
  timeLimit_->setObjectName(QStringLiteral("PageTimeLimit"));
  timeLimit_->setSingleShot(true);
  // When Create throws, engine_ stays null and the stack never holds an engine, so the notice is
  // its only page.
  try {
    engine_ = PageEngine::Create(this);
    stack_->addWidget(engine_);
    connect(engine_, &PageEngine::loadFinished, this, &PageView::Finished);
  } catch (const RuntimeError& error) {
    engineFailure_ = QString::fromStdString(error.description());
  }
  // The notice is added in either case, after the engine when there is one, so the engine is the
  // page shown first.
  stack_->addWidget(notice_);
  connect(timeLimit_, &QTimer::timeout, this, [this] { GiveUp(); });
  connect(cmdOpenInBrowser_, &QPushButton::clicked, this, &PageView::OpenInBrowser);
}

PageView::~PageView() = default;

void PageView::SetNotice(const QString& sentence) { sentence_ = sentence; }

void PageView::Navigate(const QUrl& url) {
  url_ = url;
  loading_ = true;
  if (engine_ == nullptr) {
    // Given up from the event loop, so that whoever navigates has connected
    // to loadFinished by then.
    timeLimit_->start(0);
    return;
  }
  stack_->setCurrentWidget(engine_);
  engine_->Navigate(url);
  // Starting a running timer restarts it, so a second Navigate gives the new page the full limit.
  timeLimit_->start(PageEngine::TimeLimitMs());
}

bool PageView::GaveUp() const { return stack_->currentWidget() == notice_; }

void PageView::Finished(bool ok) {
  // Only the first report of a navigation counts; later ones from links or redirects within the
  // page, or one arriving after GiveUp, are dropped.
  if (!loading_) return;
  loading_ = false;
  timeLimit_->stop();
  emit loadFinished(ok);
}

void PageView::GiveUp() {
  // A timeout already queued when Finished ran finds loading_ false and leaves the page shown.
  if (!loading_) return;
  loading_ = false;
  QString text = sentence_.arg(url_.toDisplayString());
  if (!engineFailure_.isEmpty()) text += QStringLiteral("\n\n") + engineFailure_;
  lblNotShown_->setText(text);
  stack_->setCurrentWidget(notice_);
  emit loadFinished(false);
}

void PageView::OpenInBrowser() {
  try {
    // Fully encoded, so spaces and non-ASCII characters reach the browser percent-encoded.
    ProgramStarter::Default().OpenWebAddress(url_.toString(QUrl::FullyEncoded).toStdString());
  } catch (const RuntimeError& error) {
    // Each failed click appends another description below the notice's text.
    lblNotShown_->setText(lblNotShown_->text() + QStringLiteral("\n\n") + QString::fromStdString(error.description()));
  }
}

}  // namespace pelk
