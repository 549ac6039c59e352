#pragma once

#include <memory>

#include "core/DialogPort.h"
#include "dialogs/qt/DialogChannel.h"

class QString;
class QWidget;

namespace pelk {

// The terms dialog and the documentation viewer of one main window. Each
// showing opens its window through a DialogChannel and ends with it; what
// must outlast a showing (the terms countdown, captions, addresses) stays
// here. While a modal showing is up, the owner's window takes no input.
class WebDialogs : public DialogPort {};

// The dialogs of the main window owner, each showing run by the web dialog
// program in the application's folder, centred over owner. Cheap: starts no
// program. A showing whose program cannot be started throws RuntimeError
// kCannotCreateObject naming the program's path; the next showing tries
// again.
std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner);

// The same, with the showings opened through channels from openChannel.
std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner, DialogChannelFactory openChannel);

}  // namespace pelk
