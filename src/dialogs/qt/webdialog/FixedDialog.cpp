/*
 * Gives the terms dialog and the viewer one shared fixed window border.
 */
#include "dialogs/qt/webdialog/FixedDialog.h"

#include <QDialog>

namespace pelk {

void MakeFixedDialog(QDialog& dialog) {
  // CustomizeWindowHint drops Qt's default buttons, leaving only those named.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace pelk
