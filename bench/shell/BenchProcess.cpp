#include "shell/BenchProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace pelk::bench {

RunFigures RunProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status)) throw std::runtime_error(program + " did not exit normally");
  return {took.count(), usage.ru_maxrss};
}

RunFigures Median(const std::string& program, const std::vector<std::string>& arguments, int runs) {
  std::vector<double> seconds;
  std::vector<long> peaks;
  for (int i = 0; i < runs; ++i) {
    const RunFigures run = RunProcess(program, arguments);
    seconds.push_back(run.seconds);
    peaks.push_back(run.peakKib);
  }
  std::sort(seconds.begin(), seconds.end());
  std::sort(peaks.begin(), peaks.end());
  return {seconds[seconds.size() / 2], peaks[peaks.size() / 2]};
}

void PrintComparison(const std::string& what, const RunFigures& ours, const RunFigures& baseline,
                     const std::string& baselineName) {
  std::printf("%s\n", what.c_str());
  std::printf("  ours:     %8.2f ms  %8ld KiB peak\n", ours.seconds * 1e3, ours.peakKib);
  std::printf("  %-9s %8.2f ms  %8ld KiB peak\n", (baselineName + ":").c_str(), baseline.seconds * 1e3,
              baseline.peakKib);
  std::printf("  ratio:    %8.2f time  %8.2f memory\n", ours.seconds / baseline.seconds,
              static_cast<double>(ours.peakKib) / static_cast<double>(baseline.peakKib));
}

}  // namespace pelk::bench
