#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pelk::bench {

// Runs command through /bin/sh; throws when it does not exit with 0.
void RunShell(const std::string& command);

// The median wall-clock time of runs calls of work, each after a call of
// prepare that is not timed.
double MedianSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& work);

// Prints one comparison line: both times and the ratio ours / baseline.
void PrintComparison(std::string_view what, double ours, std::string_view baselineName, double baseline,
                     double target);

}  // namespace pelk::bench
