#pragma once

namespace pelk {

// Runs the start-up procedure in the launcher's own folder, with the
// machine's services and the addresses compiled in. Needs a QApplication;
// returns the exit code.
int RunLauncher();

}  // namespace pelk
