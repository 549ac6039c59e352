/*
 * Runs every launcher web dialog inside the launcher's own process.
 */
#include "dialogs/qt/webdialog/InProcessChannel.h"

namespace pelk {

DialogChannelFactory LauncherDialogChannels() { return InProcessDialogChannels(); }

}  // namespace pelk
