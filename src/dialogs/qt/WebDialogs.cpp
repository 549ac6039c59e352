// The launcher's side of the web page dialogs: keeps their state between
// showings and runs each showing modal or modeless over the main window.

#include "dialogs/qt/WebDialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "core/TermsAccepted.h"
#include "dialogs/qt/TermsCountdown.h"
#include "platform/qt/InputBlocker.h"

namespace pelk {
namespace {

// Lines of other kinds return false and leave answer as it was; an answer ending in -1 is
// agreement, any other ending kFalse.
bool ParseAnswer(const QByteArray& line, Flag& answer) {
  if (!line.startsWith(webdialog_line::kAnswer)) return false;
  answer = line.endsWith("-1") ? kTrue : kFalse;
  return true;
}

// Captions, addresses, the terms countdown and the one modeless viewer outlast a showing; each
// showing takes a fresh channel from openChannel_.
class ChannelWebDialogs final : public WebDialogs {
 public:
  ChannelWebDialogs(QWidget* owner, DialogChannelFactory openChannel)
      : owner_(owner), openChannel_(std::move(openChannel)) {}
  // countdown_ is parented to owner_; if the owner has already deleted it, the QPointer reads null
  // and this delete does nothing.
  ~ChannelWebDialogs() override { delete countdown_; }

  void SetTermsCaption(const std::string& caption) override {
    // The countdown starts when the caption is set, so its seconds can run before the first
    // showing.
    if (!countdown_) countdown_ = new TermsCountdown(owner_);
    termsCaption_ = QString::fromStdString(caption);
  }
  void NavigateTerms(const std::string& url) override { termsUrl_ = QString::fromStdString(url); }

  void ShowTermsModal() override {
    if (!countdown_) countdown_ = new TermsCountdown(owner_);
    WebDialogRequest request = Request(WebDialogRequest::Kind::Terms, termsCaption_, termsUrl_, true);
    // A later showing comes up with what is left, e.g. 4 after six seconds, or 0 once the count is
    // over.
    request.secondsLeft = countdown_->SecondsLeft();
    std::unique_ptr<DialogChannel> channel = openChannel_();
    bool answered = false;
    // The channel is the context of both connections, so they end with the channel when this call
    // returns, while answered still exists.
    QObject::connect(channel.get(), &DialogChannel::received, channel.get(), [&answered](const QByteArray& line) {
      Flag answer = kFalse;
      if (!ParseAnswer(line, answer)) return;
      answered = true;
      TermsAccepted = answer;
    });
    DialogChannel* open = channel.get();
    // Each tick goes to the dialog as "count N"; Send drops it once the channel has ended.
    QObject::connect(countdown_, &TermsCountdown::changed, channel.get(), [open](int secondsLeft) {
      open->Send(webdialog_line::kCount + QByteArray::number(secondsLeft));
    });
    // When Open throws, the call leaves here and the countdown is kept.
    channel->Open(request);
    WaitUntilEnded(*channel);
    // A button only hides the dialog, which keeps its count for the next
    // showing; the close box ends it, and the next showing counts anew.
    if (!answered) {
      delete countdown_;
      countdown_ = nullptr;
    }
  }

  void SetViewerCaption(const std::string& caption) override { viewerCaption_ = QString::fromStdString(caption); }
  void NavigateViewer(const std::string& url) override { viewerUrl_ = QString::fromStdString(url); }

  void ShowViewer(bool modal) override {
    // There is never more than one viewer.
    viewer_.reset();
    std::unique_ptr<DialogChannel> channel = openChannel_();
    channel->Open(Request(WebDialogRequest::Kind::Viewer, viewerCaption_, viewerUrl_, modal));
    if (modal) {
      WaitUntilEnded(*channel);
    } else {
      // Kept here, a modeless viewer's channel outlives this call.
      viewer_ = std::move(channel);
    }
  }

 private:
  WebDialogRequest Request(WebDialogRequest::Kind kind, const QString& caption, const QString& url,
                           bool modal) const {
    // The top-level window is used, so the dialog centres over the whole main window even when
    // owner is a child widget; secondsLeft starts at 0 and the terms caller sets it.
    QWidget* window = owner_->window();
    return {kind, caption, url, modal, static_cast<quint64>(window->winId()), window->geometry(), 0};
  }

  void WaitUntilEnded(DialogChannel& channel) {
    // A channel that is not open gets no loop waiting for its ended signal.
    if (!channel.IsOpen()) return;
    QEventLoop loop;
    QObject::connect(&channel, &DialogChannel::ended, &loop, &QEventLoop::quit);
    // The other program's dialog stands modal over the window.
    InputBlocker blocker(owner_->window());
    loop.exec();
  }

  QWidget* owner_;
  DialogChannelFactory openChannel_;
  // A QPointer, because the owner may delete the countdown; once it is null, the next use creates
  // a new one.
  QPointer<TermsCountdown> countdown_;
  QString termsCaption_;
  QString termsUrl_;
  QString viewerCaption_;
  QString viewerUrl_;
  std::unique_ptr<DialogChannel> viewer_;
};

}  // namespace

// The web dialog program is looked for in the launcher's own folder.
std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner) {
  return CreateWebDialogs(owner, HelperProgramChannels(QCoreApplication::applicationDirPath()));
}

std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner, DialogChannelFactory openChannel) {
  return std::make_unique<ChannelWebDialogs>(owner, std::move(openChannel));
}

}  // namespace pelk
