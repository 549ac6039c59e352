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

// Median wall time and median peak memory of runs of program.
RunFigures Median(const std::string& program, const std::vector<std::string>& arguments, int runs);

void PrintComparison(const std::string& what, const RunFigures& ours, const RunFigures& baseline,
                     const std::string& baselineName);

}  // namespace pelk::bench
