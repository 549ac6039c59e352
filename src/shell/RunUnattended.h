#pragma once

#include <ostream>
#include <string>

#include "core/LauncherContext.h"
#include "shell/CommandLine.h"

namespace pelk {

// Runs the launcher without a window, for a request read from arguments
// that are not empty, on the AutoCAD folder app. A usage error, or an action
// without the consent it needs, goes to err and makes no other change;
// --help prints the usage; the others take the folder's lock, finish an
// interrupted run and run the load handler as the window's start-up does,
// then the handler of the button
// the action stands for, if a click on it could be made, with ConsoleWindow
// and ConsoleBoxes standing in for the window and its boxes. Status lines go
// to out, refusals to err, and both, with every box, to the support log.
// Needs no display and makes no Qt application. Returns the exit code
// (exit_code in UnattendedVerdict.h).
int RunUnattended(const CommandLine& request, const std::string& app, const Addresses& addresses,
                  std::ostream& out, std::ostream& err);

}  // namespace pelk
