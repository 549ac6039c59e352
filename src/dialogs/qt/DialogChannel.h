#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

#include "dialogs/qt/WebDialogRequest.h"

namespace pelk {

// The launcher's line to one showing of a web page dialog.
class DialogChannel : public QObject {
  Q_OBJECT

 public:
  // Starts the dialog. Throws RuntimeError kCannotCreateObject, naming what
  // could not be started, when there is no dialog.
  virtual void Open(const WebDialogRequest& request) = 0;
  virtual void Send(const QByteArray& line) = 0;
  // True from Open until ended.
  virtual bool IsOpen() const = 0;

 signals:
  void received(const QByteArray& line);
  // The dialog is gone, whether it answered, was closed or failed.
  void ended();
};

using DialogChannelFactory = std::function<std::unique_ptr<DialogChannel>()>;

// Channels to the web dialog program in folder, started for each showing.
DialogChannelFactory HelperProgramChannels(const QString& folder);

// The channels the launcher runs its web page dialogs through, chosen when
// it is built: the web dialog program beside the launcher where the pages
// need a web engine of their own (Linux), the launcher's own process where
// the system's browser control shows them (Windows, where the dialogs'
// windows define it and whoever calls it links them).
DialogChannelFactory LauncherDialogChannels();

}  // namespace pelk
