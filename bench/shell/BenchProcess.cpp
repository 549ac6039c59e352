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

std::vector<RunFigures> Medians(const std::vector<Command>& commands, int runs) {
  std::vector<std::vector<double>> seconds(commands.size());
  std::vector<std::vector<long>> peaks(commands.size());
  for (int round = 0; round < runs; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const RunFigures run = RunProcess(commands[i].program, commands[i].arguments);
      seconds[i].push_back(run.seconds);
      peaks[i].push_back(run.peakKib);
    }
  }
  std::vector<RunFigures> medians;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    std::sort(seconds[i].begin(), seconds[i].end());
    std::sort(peaks[i].begin(), peaks[i].end());
    medians.push_back({seconds[i][seconds[i].size() / 2], peaks[i][peaks[i].size() / 2]});
  }
  return medians;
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
