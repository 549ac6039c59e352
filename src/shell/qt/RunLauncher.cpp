/*
 * Turns the launcher's command line into a run. With arguments it attaches to the caller's console
 * and passes the parsed request to the unattended runner, with standard output and error as its
 * streams. Without arguments it builds a QApplication and the window's services. Message boxes are
 * wrapped in LoggedMessageBoxes over the support log before everything is handed to modMain::Main.
 */
#include "shell/qt/RunLauncher.h"

#include <QApplication>
#include <iostream>

#include "BuildSettings.h"
#include "core/Layout.h"
#include "core/LoggedMessageBoxes.h"
#include "platform/AppFolder.h"
#include "platform/CallerConsole.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtPause.h"
#include "shell/MachineServices.h"
#include "shell/RunUnattended.h"
#include "shell/qt/modMain.h"

namespace pelk {

Addresses CompiledAddresses() {
  return {layout::RepoFromHost(PELK_UPDATE_HOST), PELK_PROBE_URL, PELK_WEBSITE_URL, PELK_UPDATE_PUBLIC_KEY};
}

int StartLauncher(int argc, char** argv, const Addresses& addresses) {
  if (argc > 1) {
    UseCallerConsole();
    // argv[0], the program itself, is left out; only the arguments after it are read.
    const CommandLine request = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return RunUnattended(request, ApplicationFolder(), addresses, std::cout, std::cerr);
  }
  QApplication application(argc, argv);
  return RunLauncher(addresses);
}

int RunLauncher(const Addresses& addresses) {
  const std::string app = ApplicationFolder();
  SupportLog log(FileSystem::Default(), Clock::Default(), app);
  QtMessageBoxes shown;
  LoggedMessageBoxes boxes(shown, log);
  QtPause pause;
  Services services = MachineServices(boxes, pause);
  return modMain::Main(app, addresses, services, &log);
}

}  // namespace pelk
