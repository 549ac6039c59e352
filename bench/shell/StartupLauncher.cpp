// The launcher's own start-up, ended as soon as its main window is up. It
// also says whether the web engine was loaded by then.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "shell/RunLauncher.h"

namespace {

bool WebEngineLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("WebEngine") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QTimer::singleShot(0, &application, [&application] {
    if (WebEngineLoaded()) std::fprintf(stderr, "web engine loaded at start-up\n");
    application.quit();
  });
  return pelk::RunLauncher();
}
