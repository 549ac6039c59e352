// The process query next to pgrep -x on the same process table, both as
// whole program runs, plus the cost of one query inside the launcher.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ProcessTable.h"
#include "shell/BenchProcess.h"
#include "sysquery/IsProcessRunning.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::string cli =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "is_process_running").string();
  // A name no process has, so both walk the whole table.
  const std::string name = "no-such-acad.exe";

  // Both answer 1: no such process.
  const std::vector<pelk::bench::Summary> figures =
      pelk::bench::Medians({{cli, {name}, 1}, {"pgrep", {"-x", name}, 1}}, runs);
  const pelk::bench::Summary& ours = figures[0];
  const pelk::bench::Summary& baseline = figures[1];
  pelk::bench::PrintComparison("Process query as a program run (median of " + std::to_string(runs) +
                                   " alternating runs)",
                               ours, baseline, "pgrep -x");
  std::printf(
      "  Read the ratio with care: pgrep -x does more work per process. It opens five files of each\n"
      "  (stat, status, cmdline, cgroup, and tries ctty); the launcher reads stat only, plus cmdline and\n"
      "  the exe link for names the kernel cut at 15 characters. (Counted with strace -e openat.)\n");

  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) pelk::modVarious::IsProcessRunning(pelk::ProcessTable::Default(), name);
  const std::chrono::duration<double, std::micro> each = (std::chrono::steady_clock::now() - start) / runs;
  std::printf("One query inside the launcher: %.1f us\n", each.count());
  return 0;
}
