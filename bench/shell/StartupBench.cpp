// Start-up to the shown main window, and peak memory, of the launcher next
// to a bare Qt Widgets program showing one fixed-size window.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "shell/BenchProcess.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
  if (std::getenv("DISPLAY") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

  // The launcher works on its own folder: give it an AutoCAD folder with an
  // installed revision, as a user's would be.
  const fs::path autocad = fs::temp_directory_path() / ("pelk-startup-bench-" + std::to_string(::getpid()));
  fs::create_directories(autocad / "Pelk");
  std::ofstream(autocad / "acad.exe") << "stand-in";
  std::ofstream(autocad / "Pelk" / "revision") << "12\r\n";
  fs::copy_file(bin / "startup_launcher", autocad / "pelk-launcher");

  const std::string launcher = (autocad / "pelk-launcher").string();
  const std::string bare = (bin / "startup_bare").string();
  pelk::bench::RunProcess(launcher, {});  // warm the file cache for all
  const std::vector<pelk::bench::RunFigures> figures =
      pelk::bench::Medians({{launcher, {}}, {bare, {}}, {bare, {"text"}}}, runs);
  const pelk::bench::RunFigures& ours = figures[0];
  const pelk::bench::RunFigures& baseline = figures[1];
  const pelk::bench::RunFigures& withText = figures[2];
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string heading = "Start-up to the shown main window (median of " + std::to_string(runs) +
                              " runs, QT_QPA_PLATFORM=" + (platform ? platform : "") + ")";
  pelk::bench::PrintComparison(heading, ours, baseline, "bare Qt");
  pelk::bench::PrintComparison("The same against a bare window with one line of text", ours, withText,
                               "bare+text");
  fs::remove_all(autocad);
  return 0;
}
