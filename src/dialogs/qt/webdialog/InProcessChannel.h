#pragma once

#include "dialogs/qt/DialogChannel.h"

namespace pelk {

// Channels that run each web dialog showing inside the calling process,
// through the web dialog program's own session code: the launcher's own on
// Windows, and where a test finds the dialog's widgets by objectName and
// drives them with QTest.
DialogChannelFactory InProcessDialogChannels();

}  // namespace pelk
