/*
 * Helpers that benchmarks call around the work they time: Seconds measures one call, HaveTool and
 * Run go through the shell, and EmptyFolder and RandomBytes prepare folders and data.
 */
#include "support/BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace pelk::bench {

double Seconds(const std::function<void()>& work) {
  // A steady clock keeps wall-clock adjustments out of the figure; an exception from work passes
  // straight through, with no figure.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool HaveTool(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("command failed: " + command);
}

void EmptyFolder(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

std::string RandomBytes(std::size_t size, unsigned variant) {
  std::mt19937_64 generator(variant);
  std::string bytes(size, '\0');
  // Only whole 8-byte words are filled, so for a size such as 13 bytes 8 to 12 stay zero.
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint64_t value = generator();
    std::copy_n(reinterpret_cast<const char*>(&value), 8, bytes.data() + i);
  }
  return bytes;
}

}  // namespace pelk::bench
