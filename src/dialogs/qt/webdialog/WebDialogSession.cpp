#include "dialogs/qt/webdialog/WebDialogSession.h"

#include <QGuiApplication>
#include <QUrl>
#include <QWindow>

#include "dialogs/qt/webdialog/Terms.h"
#include "dialogs/qt/webdialog/WebBrowser.h"
#include "platform/qt/PageView.h"

namespace pelk {
namespace {

QUrl ToUrl(const QString& url) { return QUrl::fromUserInput(url); }

// The window system keeps the dialog above its owner, in another program
// on X11 or in the same one on Windows, and leaves it out of the taskbar.
// Other window systems (Wayland, offscreen) let no one name a window by its
// native handle.
void MakeTransientFor(QDialog& dialog, quint64 ownerWindow) {
  const QString platform = QGuiApplication::platformName();
  if (ownerWindow == 0 || (platform != QLatin1String("xcb") && platform != QLatin1String("windows"))) return;
  QWindow* owner = QWindow::fromWinId(static_cast<WId>(ownerWindow));
  if (owner == nullptr) return;
  // Only Qt's stand-in for the owner goes with the dialog, never the owner.
  QObject::connect(&dialog, &QObject::destroyed, owner, &QObject::deleteLater);
  dialog.winId();
  dialog.windowHandle()->setTransientParent(owner);
}

QDialog* BuildDialog(const WebDialogRequest& request, Terms*& terms) {
  QDialog* dialog;
  if (request.kind == WebDialogRequest::Kind::Terms) {
    terms = new Terms;
    terms->ShowSecondsLeft(request.secondsLeft);
    terms->Navigate(ToUrl(request.url));
    dialog = terms;
  } else {
    auto* viewer = new WebBrowser(nullptr);
    viewer->Navigate(ToUrl(request.url));
    dialog = viewer;
  }
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // A dialog never keeps a program alive: the dialog program ends with the
  // session, the launcher with its main window.
  dialog->setAttribute(Qt::WA_QuitOnClose, false);
  dialog->setWindowTitle(request.caption);
  dialog->setWindowModality(request.modal ? Qt::ApplicationModal : Qt::NonModal);
  MakeTransientFor(*dialog, request.ownerWindow);
  if (request.ownerGeometry.isValid()) {
    dialog->setGeometry(QRect(request.ownerGeometry.center() - dialog->rect().center(), dialog->size()));
  }
  return dialog;
}

}  // namespace

WebDialogSession::WebDialogSession(const WebDialogRequest& request) {
  dialog_ = BuildDialog(request, terms_);
  auto* view = dialog_->findChild<PageView*>();
  connect(view, &PageView::loadFinished, this, [this](bool ok) {
    emit sent(QByteArray(webdialog_line::kLoaded) + (ok ? "1" : "0"));
  });
  if (terms_ != nullptr) {
    connect(terms_, &Terms::answered, this, [this](bool agreed) {
      emit sent(QByteArray(webdialog_line::kAnswer) + (agreed ? "-1" : "0"));
      Finish();
    });
  }
  // Close box, Esc and the launcher's "close" all end here.
  connect(dialog_, &QDialog::rejected, this, &WebDialogSession::Finish);
  connect(dialog_, &QObject::destroyed, this, &WebDialogSession::Finish);
}

void WebDialogSession::Start() {
  dialog_->show();
  emit sent(webdialog_line::kShown);
}

WebDialogSession::~WebDialogSession() { delete dialog_; }

void WebDialogSession::Receive(const QByteArray& line) {
  if (line.startsWith(webdialog_line::kCount)) {
    bool ok = false;
    const int secondsLeft = line.mid(sizeof webdialog_line::kCount - 1).toInt(&ok);
    if (ok && terms_ != nullptr && dialog_) terms_->ShowSecondsLeft(secondsLeft);
  } else if (line == webdialog_line::kClose && dialog_) {
    dialog_->reject();
  }
}

void WebDialogSession::Finish() {
  if (finished_) return;
  finished_ = true;
  emit finished();
}

}  // namespace pelk
