#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Pause.h"

namespace pelk::bench {

// The extraction's fixed pause is not what the benchmarks measure.
class NoPause : public Pause {
 public:
  void Sleep(int) override {}
};

double Seconds(const std::function<void()>& work);
bool HaveTool(const char* name);
// Runs a shell command line; throws std::runtime_error naming it when it
// does not exit with 0, so that a failed baseline never yields a figure.
void Run(const std::string& command);
// A prepare step: folder exists and is empty.
void EmptyFolder(const std::filesystem::path& folder);
// Bytes that do not compress, the same for the same variant.
std::string RandomBytes(std::size_t size, unsigned variant);

}  // namespace pelk::bench
