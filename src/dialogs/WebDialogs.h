#pragma once

#include <memory>

#include "shell/DialogPort.h"

class QString;
class QWidget;

namespace pelk {

// The terms dialog and the documentation viewer of one main window. The web
// engine is loaded when a dialog is first created, never before.
class WebDialogs : public DialogPort {};

// The dialogs of the main window owner, centred over it. Cheap: creates no
// window and loads no web engine. The first call of any method loads the
// dialogs module from the application's folder; when that fails, the call
// throws RuntimeError kCannotCreateObject naming the module's path, and the
// next call tries again.
std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner);

// The same, with the module looked for in moduleFolder.
std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner, const QString& moduleFolder);

}  // namespace pelk
