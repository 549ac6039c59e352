#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pelk::bench {

struct MedianPair {
  double ours = 0;
  double baseline = 0;
};

// The median wall-clock times of ours and of baseline over runs rounds. Each
// round runs both, each after a call of prepare that is not timed, and the
// two take turns at going first, so that what one run leaves behind (the
// write-back of its files, a warm cache) weighs on both alike.
MedianPair AlternatingMedians(int runs, const std::function<void()>& prepare, const std::function<void()>& ours,
                              const std::function<void()>& baseline);

// Prints one comparison line: both times and the ratio ours / baseline.
void PrintComparison(std::string_view what, double ours, std::string_view baselineName, double baseline,
                     double target);

}  // namespace pelk::bench
