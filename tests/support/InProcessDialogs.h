#pragma once

#include "dialogs/qt/DialogChannel.h"

namespace pelk::test {

// Channels that run each web dialog showing inside the test's own process,
// through the web dialog program's own session code, so that a test finds
// the dialog's widgets by objectName and drives them with QTest.
DialogChannelFactory InProcessDialogChannels();

}  // namespace pelk::test
