#pragma once

#include <string>
#include <vector>

namespace pelk::bench {

struct RunFigures {
  double seconds = 0;  // wall time from start to exit
  long peakKib = 0;    // the process's peak resident memory
};

// Runs program with arguments and waits for it; fails loudly when it does not
// exit with 0.
RunFigures RunProcess(const std::string& program, const std::vector<std::string>& arguments);

struct Command {
  std::string program;
  std::vector<std::string> arguments;
};

// Median wall time and median peak memory of each command over runs rounds.
// Each round runs every command once, so that a change in the machine's load
// touches all of them alike.
std::vector<RunFigures> Medians(const std::vector<Command>& commands, int runs);

void PrintComparison(const std::string& what, const RunFigures& ours, const RunFigures& baseline,
                     const std::string& baselineName);

}  // namespace pelk::bench
