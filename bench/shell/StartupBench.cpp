// Start-up to the shown main window, and peak memory, of the launcher next
// to a bare Qt Widgets program showing one fixed-size window with one
// button. On an X server (Xvfb, Qt's xcb platform), as a user sees it: the
// real pelk-launcher, run from an AutoCAD folder, and the bare program are
// watched from outside, timed to the mapping of their window and ended there,
// their peak memory read from /proc just before. On Qt's offscreen platform,
// where no window can be seen from outside, each program ends itself once its
// window is exposed (the launcher's start-up of src/main.cpp in a program of
// the benchmark's). All three alternate, with turns at going first.
//
// startup_bench [runs] sets the rounds, 40 unless given.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>
#include <string>

#include "shell/BenchAutoCadFolder.h"
#include "shell/BenchProcess.h"
#include "shell/MappedWindow.h"
#include "shell/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTitle[] = "Pelk Launcher";

void Print(const std::string& heading, const std::vector<pelk::bench::Summary>& figures, pelk::bench::Goal goal) {
  pelk::bench::PrintComparison(heading, figures[0], figures[1], "bare Qt", goal);
  pelk::bench::PrintComparison("The same against a bare window with one line of text", figures[0], figures[2],
                               "bare+text");
}

// The goal holds for what a user sees: a window on X.
void CompareOnX(const std::string& launcher, const std::string& bare, int runs) {
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  pelk::bench::MapWatch watch(::getenv("DISPLAY"));
  if (!watch.connected()) throw std::runtime_error("cannot watch the display");
  const auto mapped = [&watch](const std::string& program, std::vector<std::string> arguments) {
    return [&watch, program, arguments] { return pelk::bench::RunUntilMapped(watch, kTitle, program, arguments); };
  };
  mapped(launcher, {})();  // warm the file cache for all
  const std::vector<pelk::bench::Summary> figures = pelk::bench::Alternate(
      {mapped(launcher, {}), mapped(bare, {"stay"}), mapped(bare, {"stay", "text"})}, runs);
  Print("Start-up of pelk-launcher to the mapping of its main window, seen from outside, median (least-most) of " +
            std::to_string(runs) + " alternating runs, QT_QPA_PLATFORM=xcb",
        figures, {1.3, 1.3});
}

void CompareOffscreen(const std::string& launcher, const std::string& bare, int runs) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  pelk::bench::RunProcess(launcher, {});  // warm the file cache for all
  const std::vector<pelk::bench::Summary> figures =
      pelk::bench::Medians({{launcher, {}}, {bare, {}}, {bare, {"text"}}}, runs);
  Print("Start-up to the exposed main window, told by each program itself (offscreen shows no window to watch "
        "from outside; the launcher's start-up in a program of the benchmark's), median (least-most) of " +
            std::to_string(runs) + " alternating runs, QT_QPA_PLATFORM=offscreen",
        figures, {});
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const fs::path bin = fs::canonical("/proc/self/exe").parent_path();

  const fs::path autocad =
      pelk::bench::MakeAutoCadFolder("pelk-startup-bench-", bin / "pelk-launcher", "pelk-launcher");
  fs::copy_file(bin / "startup_launcher", autocad / "startup_launcher");
  const std::string bare = (bin / "startup_bare").string();

  try {
    {
      pelk::bench::VirtualDisplay display;
      if (display.running()) {
        ::setenv("DISPLAY", display.name().c_str(), 1);
        CompareOnX((autocad / "pelk-launcher").string(), bare, runs);
      } else {
        std::printf("Xvfb could not be started: no figures on X (scripts/install-deps brings it)\n");
      }
    }
    CompareOffscreen((autocad / "startup_launcher").string(), bare, runs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    fs::remove_all(autocad);
    return 1;
  }
  fs::remove_all(autocad);
  return 0;
}
