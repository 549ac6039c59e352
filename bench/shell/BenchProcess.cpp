/*
 * Starts child processes and times them, sums up repeated runs and prints comparisons.
 * StartProcess spawns a program with this process's environment. RunProcess waits for it through
 * wait4, which yields the child's peak resident memory, and throws on an unexpected exit.
 * Alternate runs every contender once a round, in rotating order, and reduces times and peaks to a
 * median, least and most. Medians feeds it whole processes, while Timed feeds it in-process work
 * that has no peak. The Print functions set two Summary values side by side, with ratios of their
 * medians.
 */
#include "shell/BenchProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>

#include "support/BenchTiming.h"

// Passed to posix_spawnp so children see this process's environment.
extern char** environ;

namespace pelk::bench {
namespace {

// Used only in error messages; arguments are joined with single spaces and no quoting.
std::string Joined(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = program;
  for (const std::string& argument : arguments) line += " " + argument;
  return line;
}

// No newline is printed, so PrintFigures can put the peak on the same line.
void PrintTime(const std::string& name, const Summary& figures) {
  std::printf("  %-10s %9.2f ms (%.2f-%.2f)", (name + ":").c_str(), figures.seconds.median * 1e3,
              figures.seconds.least * 1e3, figures.seconds.most * 1e3);
}

void PrintPeakOnly(const Summary& figures) {
  std::printf("%8.0f KiB peak (%.0f-%.0f)\n", figures.peakKib.median, figures.peakKib.least, figures.peakKib.most);
}

void PrintFigures(const std::string& name, const Summary& figures) {
  PrintTime(name, figures);
  std::printf("   ");
  PrintPeakOnly(figures);
}

void PrintPeak(const std::string& name, const Summary& figures) {
  std::printf("  %-10s ", (name + ":").c_str());
  PrintPeakOnly(figures);
}

// A goal of zero or less prints the bare ratio. A ratio of 1.25 with goal 1.2 prints "1.25 (goal
// <= 1.20: NOT met)".
std::string RatioWithGoal(double ratio, double goal) {
  char text[96];
  if (goal <= 0) {
    std::snprintf(text, sizeof text, "%.2f", ratio);
  } else {
    std::snprintf(text, sizeof text, "%.2f (goal <= %.2f: %s)", ratio, goal, ratio <= goal ? "met" : "NOT met");
  }
  return text;
}

}  // namespace

pid_t StartProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // argv points into words, which must stay alive until the spawn returns.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH when program has no slash; any nonzero result throws.
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  return pid;
}

RunFigures RunProcess(const std::string& program, const std::vector<std::string>& arguments, int exitStatus) {
  // The clock starts before the spawn, so the time includes process start.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = StartProcess(program, arguments);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  // wait4 has blocked until the child ended and has filled usage with its resource use.
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // A signal, or any exit status other than exitStatus, throws with the command line and the
  // reason.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != exitStatus) {
    const std::string how = WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                              : "was ended by signal " + std::to_string(WTERMSIG(status));
    throw std::runtime_error(Joined(program, arguments) + " " + how);
  }
  // On Linux, ru_maxrss is the child's peak resident size in KiB.
  return {took.count(), usage.ru_maxrss};
}

// values must not be empty. After sorting, the median is index size/2, the upper middle for even
// counts, and front and back are least and most.
Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

// Each round starts at contender round % count: with 3 contenders, round 0 runs 0,1,2, round 1
// runs 1,2,0 and round 2 runs 2,0,1. Results are stored under the contender's own index, so the
// summaries come back in the order given.
std::vector<Summary> Alternate(const std::vector<std::function<RunFigures()>>& contenders, int runs) {
  const std::size_t count = contenders.size();
  std::vector<std::vector<double>> seconds(count);
  std::vector<std::vector<double>> peaks(count);
  for (int round = 0; round < runs; ++round) {
    for (std::size_t turn = 0; turn < count; ++turn) {
      const std::size_t i = (turn + static_cast<std::size_t>(round)) % count;
      const RunFigures run = contenders[i]();
      seconds[i].push_back(run.seconds);
      peaks[i].push_back(static_cast<double>(run.peakKib));
    }
  }
  std::vector<Summary> summaries;
  for (std::size_t i = 0; i < count; ++i) summaries.push_back({SpreadOf(seconds[i]), SpreadOf(peaks[i])});
  return summaries;
}

// The peak is 0, so only time comparisons make sense for these figures.
RunFigures Timed(const std::function<void()>& prepare, const std::function<void()>& work) {
  prepare();
  return {Seconds(work), 0};
}

std::vector<Summary> Medians(const std::vector<Command>& commands, int runs) {
  std::vector<std::function<RunFigures()>> contenders;
  for (const Command& command : commands) {
    // Each lambda captures command by reference; commands outlives the lambdas because Alternate
    // finishes inside this call.
    contenders.push_back([&command] { return RunProcess(command.program, command.arguments, command.exitStatus); });
  }
  return Alternate(contenders, runs);
}

void PrintComparison(const std::string& what, const Summary& ours, const Summary& baseline,
                     const std::string& baselineName, Goal goal) {
  std::printf("%s\n", what.c_str());
  PrintFigures("ours", ours);
  PrintFigures(baselineName, baseline);
  // Both ratios are ours over baseline, taken on the medians and each judged against its own part
  // of goal.
  std::printf("  ratio:     time %s, memory %s\n",
              RatioWithGoal(ours.seconds.median / baseline.seconds.median, goal.time).c_str(),
              RatioWithGoal(ours.peakKib.median / baseline.peakKib.median, goal.memory).c_str());
}

void PrintTimeComparison(const std::string& what, const Summary& ours, const Summary& baseline,
                         const std::string& baselineName, double timeGoal) {
  std::printf("%s\n", what.c_str());
  PrintTime("ours", ours);
  std::printf("\n");
  PrintTime(baselineName, baseline);
  std::printf("\n  ratio:     time %s\n", RatioWithGoal(ours.seconds.median / baseline.seconds.median, timeGoal).c_str());
}

void PrintMemoryComparison(const std::string& what, const Summary& ours, const Summary& baseline,
                           const std::string& baselineName) {
  std::printf("%s\n", what.c_str());
  PrintPeak("ours", ours);
  PrintPeak(baselineName, baseline);
  // Memory has no goal here, so the bare ratio is printed.
  std::printf("  ratio:     memory %.2f\n", ours.peakKib.median / baseline.peakKib.median);
}

void PrintGoal(const std::string& goal, bool met) {
  std::printf("  goal: %s, %s\n", goal.c_str(), met ? "met" : "NOT met");
}

}  // namespace pelk::bench
