#pragma once

#include <functional>
#include <sys/types.h>
#include <string>
#include <vector>

namespace pelk::bench {

struct RunFigures {
  double seconds = 0;  // wall time from start to exit
  long peakKib = 0;    // the process's peak resident memory
};

// Starts program with arguments, without a shell, and returns its process
// id. Throws std::runtime_error naming the program when it cannot start.
pid_t StartProcess(const std::string& program, const std::vector<std::string>& arguments);

// Runs program with arguments, without a shell, and waits for it. Throws
// std::runtime_error naming the program when it cannot be started or does
// not exit with exitStatus, so that a failed run never yields a figure.
RunFigures RunProcess(const std::string& program, const std::vector<std::string>& arguments, int exitStatus = 0);

struct Command {
  std::string program;
  std::vector<std::string> arguments;
  int exitStatus = 0;  // what a successful run exits with
};

// The middle, least and most of a set of figures.
struct Spread {
  double median = 0;
  double least = 0;
  double most = 0;
};
// Needs at least one value.
Spread SpreadOf(std::vector<double> values);

struct Summary {
  Spread seconds;
  Spread peakKib;
};

// Runs every contender once a round for runs rounds and summarises each one's
// figures, in the contenders' order. The contender going first moves on by
// one each round (A B, B A, A B ... for two), so that a change in the
// machine's load, and what one run leaves behind, weigh on all alike. A
// contender throws when its run fails, which ends the whole measurement.
std::vector<Summary> Alternate(const std::vector<std::function<RunFigures()>>& contenders, int runs);

// One run of work in this process, after prepare (not timed): its wall time,
// and no peak memory, which would be this process's own.
RunFigures Timed(const std::function<void()>& prepare, const std::function<void()>& work);

// Alternate over the commands, each run as a process of its own.
std::vector<Summary> Medians(const std::vector<Command>& commands, int runs);

// The largest ratios to the baseline that are wanted; 0 when there is none.
struct Goal {
  double time = 0;
  double memory = 0;
};

// Prints both summaries as median (least-most), the ratios of the medians,
// and beside each ratio its goal and whether the figure meets it.
void PrintComparison(const std::string& what, const Summary& ours, const Summary& baseline,
                     const std::string& baselineName, Goal goal = {});

// PrintComparison in time alone, for processes whose peak memory is the
// starting program's own: Linux hands a program the peak of the process
// that starts it.
void PrintTimeComparison(const std::string& what, const Summary& ours, const Summary& baseline,
                         const std::string& baselineName, double timeGoal = 0);

// PrintComparison in peak memory alone, for when the time of ours is not
// the one to compare.
void PrintMemoryComparison(const std::string& what, const Summary& ours, const Summary& baseline,
                           const std::string& baselineName);

// Prints "goal: <goal>, met" or "..., not met"; for a goal next to a figure.
void PrintGoal(const std::string& goal, bool met);

}  // namespace pelk::bench
