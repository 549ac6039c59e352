#pragma once

#include <string>

#include "core/LauncherContext.h"
#include "platform/Services.h"

namespace pelk::modMain {

// The start-up procedure. Refuses to run beside another launcher working on
// the same folder app (one box, no window); otherwise shows Form1 and runs
// until it is closed, its status lines also written to log when one is
// given. Needs a QApplication. Returns the exit code.
int Main(const std::string& app, const Addresses& addresses, Services& services, SupportLog* log = nullptr);

}  // namespace pelk::modMain
