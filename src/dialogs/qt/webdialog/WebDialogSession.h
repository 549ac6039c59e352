#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "dialogs/qt/WebDialogRequest.h"

class QDialog;

namespace pelk {

class Terms;

// One showing of a web page dialog as the launcher asked for it: builds the
// window, centres it over the owner, shows it and loads the page. It takes
// the launcher's lines through Receive and answers through sent; the
// constants of webdialog_line name both.
class WebDialogSession : public QObject {
  Q_OBJECT

 public:
  explicit WebDialogSession(const WebDialogRequest& request);
  ~WebDialogSession() override;

  // Shows the window; connect to sent and finished first.
  void Start();

  void Receive(const QByteArray& line);

 signals:
  void sent(const QByteArray& line);
  // The window has been hidden by an answer or closed; nothing more comes.
  void finished();

 private:
  void Finish();

  QPointer<QDialog> dialog_;
  Terms* terms_ = nullptr;
  bool finished_ = false;
};

}  // namespace pelk
