/*
 * Times two pieces of work in alternating order and prints how they compare. Timed runs an untimed
 * prepare and then clocks the work on the steady clock. AlternatingMedians collects one list of
 * times for each side and reduces each list to its median. PrintComparison shows both medians in
 * milliseconds, with their ratio set against a target.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace pelk::bench {

namespace {

// prepare runs before start is read, so its cost never reaches the returned seconds.
double Timed(const std::function<void()>& prepare, const std::function<void()>& work) {
  prepare();
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  // The vector must not be empty, so runs must be at least 1. With 9 times this picks index 4, the
  // fifth. With 4 times it picks index 2, the upper of the two middle values.
  return times[times.size() / 2];
}

}  // namespace

MedianPair AlternatingMedians(int runs, const std::function<void()>& prepare, const std::function<void()>& ours,
                              const std::function<void()>& baseline) {
  std::vector<double> ourTimes;
  std::vector<double> baselineTimes;
  for (int run = 0; run < runs; ++run) {
    // Even rounds time ours first and odd rounds time baseline first, so with 9 runs ours leads 5
    // times and baseline 4.
    if (run % 2 == 0) {
      ourTimes.push_back(Timed(prepare, ours));
      baselineTimes.push_back(Timed(prepare, baseline));
    } else {
      baselineTimes.push_back(Timed(prepare, baseline));
      ourTimes.push_back(Timed(prepare, ours));
    }
  }
  return {Median(ourTimes), Median(baselineTimes)};
}

void PrintComparison(std::string_view what, double ours, std::string_view baselineName, double baseline,
                     double target) {
  // Ours 0.15 s against baseline 0.10 s gives 1.50; with target 1.2 the line gets the above-target
  // mark.
  const double ratio = ours / baseline;
  // %.* takes the length from the string_view, which need not end in a null.
  std::printf("%.*s: %.1f ms, %.*s: %.1f ms, ratio %.2f (target <= %.1f)%s\n",
              static_cast<int>(what.size()), what.data(), ours * 1000,
              static_cast<int>(baselineName.size()), baselineName.data(), baseline * 1000, ratio, target,
              ratio <= target ? "" : "  ** above target **");
}

}  // namespace pelk::bench
