#include <cstdio>
#include <exception>

#include "DeleteListedFilesBench.h"
#include "UnregisterLoadLineBench.h"

// Prints how the local file maintenance compares with the system's own tools
// doing the same work on the same files.
int main() {
  try {
    pelk::bench::BenchDeleteListedFiles();
    pelk::bench::BenchUnregisterLoadLine();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    return 1;
  }
  return 0;
}
