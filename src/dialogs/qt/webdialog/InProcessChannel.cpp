#include "dialogs/qt/webdialog/InProcessChannel.h"

#include "dialogs/qt/webdialog/WebDialogSession.h"
#include "dialogs/qt/webdialog/WebEngineSandbox.h"

namespace pelk {
namespace {

class InProcessChannel final : public DialogChannel {
 public:
  ~InProcessChannel() override {
    if (session_) session_->deleteLater();
  }

  void Open(const WebDialogRequest& request) override {
    AllowWebEngineForSuperuser();
    session_ = new WebDialogSession(request);
    connect(session_, &WebDialogSession::sent, this, &DialogChannel::received);
    // The session ends inside the handler of the click that ended it; the
    // launcher may drop the channel, and with it the window, only later.
    connect(session_, &WebDialogSession::finished, this, [this] {
      open_ = false;
      emit ended();
    }, Qt::QueuedConnection);
    open_ = true;
    session_->Start();
  }

  void Send(const QByteArray& line) override {
    if (open_) session_->Receive(line);
  }

  bool IsOpen() const override { return open_; }

 private:
  QPointer<WebDialogSession> session_;
  bool open_ = false;
};

}  // namespace

DialogChannelFactory InProcessDialogChannels() {
  return [] { return std::make_unique<InProcessChannel>(); };
}

}  // namespace pelk
