#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace pelk::bench {

void RunShell(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("command failed: " + command);
}

double MedianSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void PrintComparison(std::string_view what, double ours, std::string_view baselineName, double baseline,
                     double target) {
  const double ratio = ours / baseline;
  std::printf("%.*s: %.1f ms, %.*s: %.1f ms, ratio %.2f (target <= %.1f)%s\n",
              static_cast<int>(what.size()), what.data(), ours * 1000,
              static_cast<int>(baselineName.size()), baselineName.data(), baseline * 1000, ratio, target,
              ratio <= target ? "" : "  ** above target **");
}

}  // namespace pelk::bench
