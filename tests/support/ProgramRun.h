#pragma once

#include <string>
#include <vector>

namespace pelk::test {

struct ProgramOutcome {
  int exitCode = -1;  // -1 when the program did not exit by itself
  std::string out;    // its standard output
  std::string err;    // its standard error
};

// Runs program with arguments and with environment ("NAME=value" each) as
// its whole environment, its standard output and error caught in files in
// scratchFolder, and waits for its end. POSIX systems only.
ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment, const std::string& scratchFolder);

// This process's environment without the variables named.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names);

}  // namespace pelk::test
