// The launcher's own start-up, as src/main.cpp runs it, ended as soon as its
// main window is up. It also says whether the web engine or OpenGL was
// loaded by then.
#include <QApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "shell/QuitWhenShown.h"
#include "shell/qt/RunLauncher.h"

namespace {

bool Loaded(const char* library) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(library) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  pelk::bench::QuitWhenShown quitWhenShown;
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
    if (Loaded("WebEngine")) std::fprintf(stderr, "web engine loaded at start-up\n");
    if (Loaded("swrast_dri") || Loaded("libLLVM")) std::fprintf(stderr, "OpenGL loaded at start-up\n");
  });
  return pelk::RunLauncher();
}
