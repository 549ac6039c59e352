// Start-up of the Windows launcher under Wine to its shown main window, and
// peak memory, next to a bare Qt Widgets window built with the same static Qt
// for Windows; and the size of the executables a user gets. Both programs
// are bench/shell's start-up programs built for Windows, which end once their
// window is shown; they alternate, with turns at going first. Wine is not
// Windows: the figures are read, not held to a goal.
//   wine_startup_bench <folder of startup_launcher.exe, startup_bare.exe>
//                      <pelk-launcher.exe as shipped> [runs, 20 unless given]
// Runs wine from the PATH, on the display and in the Wine prefix the
// environment names.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/BenchAutoCadFolder.h"
#include "shell/BenchProcess.h"

namespace fs = std::filesystem;

namespace {

void PrintSize(const char* what, const fs::path& file) {
  std::printf("%s: %.1f MiB\n", what, static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <folder of the start-up programs> <pelk-launcher.exe> [runs]\n", argv[0]);
    return 2;
  }
  const fs::path programs = argv[1];
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;

  const fs::path autocad =
      pelk::bench::MakeAutoCadFolder("pelk-wine-startup-", programs / "startup_launcher.exe", "pelk-launcher.exe");
  const std::string launcher = (autocad / "pelk-launcher.exe").string();
  const std::string bare = (programs / "startup_bare.exe").string();

  pelk::bench::RunProcess("wine", {launcher});  // warms the file cache and Wine's own start
  const std::vector<pelk::bench::Summary> figures =
      pelk::bench::Medians({{"wine", {launcher}}, {"wine", {bare}}}, runs);
  pelk::bench::PrintComparison("Start-up under Wine to the shown main window, median (least-most) of " +
                                   std::to_string(runs) + " alternating runs, Wine's own process included",
                               figures[0], figures[1], "bare Qt");
  PrintSize("pelk-launcher.exe as shipped (stripped)", argv[2]);
  PrintSize("startup_bare.exe, the bare window (not stripped)", programs / "startup_bare.exe");
  fs::remove_all(autocad);
  return 0;
}
