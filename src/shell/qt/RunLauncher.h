#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// The addresses and the update key compiled into the launcher.
Addresses CompiledAddresses();

// The launcher's start from its command line, in its own folder with the
// machine's services: without arguments the window (a QApplication made
// here, see RunLauncher); with any, the unattended launcher (RunUnattended),
// decided before anything of Qt starts, so that it needs no display. Returns
// the exit code.
int StartLauncher(int argc, char** argv, const Addresses& addresses);

// Runs the start-up procedure of the window, with the support log kept
// beside the launcher. Needs a QApplication; returns the exit code.
int RunLauncher(const Addresses& addresses);
inline int RunLauncher() { return RunLauncher(CompiledAddresses()); }

}  // namespace pelk
