// Start-up to the shown main window, and peak memory, of the launcher next
// to a bare Qt Widgets program showing one fixed-size window with one
// button: on an X server (Xvfb, Qt's xcb platform), as a user sees it, and on
// Qt's offscreen platform. The launcher is its own program (src/main.cpp's
// start-up, ended once its window is shown) under the name pelk-launcher in an
// AutoCAD folder. All three alternate, with turns at going first.
//
// startup_bench [runs] sets the rounds, 40 unless given.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/BenchAutoCadFolder.h"
#include "shell/BenchProcess.h"
#include "shell/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

void Compare(const std::string& platform, const std::string& launcher, const std::string& bare, int runs) {
  ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  pelk::bench::RunProcess(launcher, {});  // warm the file cache for all
  const std::vector<pelk::bench::Summary> figures =
      pelk::bench::Medians({{launcher, {}}, {bare, {}}, {bare, {"text"}}}, runs);
  const std::string heading = "Start-up to the shown main window, median (least-most) of " +
                              std::to_string(runs) + " alternating runs, QT_QPA_PLATFORM=" + platform;
  // The goal holds for what a user sees: a window on X.
  const pelk::bench::Goal goal = platform == "xcb" ? pelk::bench::Goal{1.3, 1.3} : pelk::bench::Goal{};
  pelk::bench::PrintComparison(heading, figures[0], figures[1], "bare Qt", goal);
  pelk::bench::PrintComparison("The same against a bare window with one line of text", figures[0], figures[2],
                               "bare+text");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const fs::path bin = fs::canonical("/proc/self/exe").parent_path();

  const fs::path autocad =
      pelk::bench::MakeAutoCadFolder("pelk-startup-bench-", bin / "startup_launcher", "pelk-launcher");
  const std::string launcher = (autocad / "pelk-launcher").string();
  const std::string bare = (bin / "startup_bare").string();

  {
    pelk::bench::VirtualDisplay display;
    if (display.running()) {
      ::setenv("DISPLAY", display.name().c_str(), 1);
      Compare("xcb", launcher, bare, runs);
    } else {
      std::printf("Xvfb could not be started: no figures on X (scripts/install-deps brings it)\n");
    }
  }
  Compare("offscreen", launcher, bare, runs);
  fs::remove_all(autocad);
  return 0;
}
