#pragma once

class QDialog;

namespace pelk {

// Gives dialog the launcher's fixed dialog border: a caption with a close
// box, no minimise or maximise box, no resizing. Its size comes from its
// layout. Qt centres a dialog over its parent each time it is shown.
void MakeFixedDialog(QDialog& dialog);

}  // namespace pelk
