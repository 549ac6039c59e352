#pragma once

#include <string>

namespace pelk {

// Starts programs that run on by themselves: the launcher neither waits for
// them nor watches them.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  static ProgramStarter& Default();

  // Starts the program file at path (built with backslashes like every path
  // of the logic), with no arguments and without a shell, asking for its
  // window to be shown maximised. Returns once it runs; throws RuntimeError
  // when it cannot be started.
  virtual void StartProgram(const std::string& path) = 0;

  // Opens the web address in the user's web browser. Throws RuntimeError when
  // no browser could be started.
  virtual void OpenWebAddress(const std::string& url) = 0;
};

}  // namespace pelk
