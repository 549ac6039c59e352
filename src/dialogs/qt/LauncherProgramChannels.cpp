/*
 * Sends each web page dialog to the program in the launcher's folder.
 */
#include <QCoreApplication>

#include "dialogs/qt/DialogChannel.h"

namespace pelk {

DialogChannelFactory LauncherDialogChannels() { return HelperProgramChannels(QCoreApplication::applicationDirPath()); }

}  // namespace pelk
