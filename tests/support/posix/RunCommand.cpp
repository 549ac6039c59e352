/*
 * Runs a command line through the shell with std::system and turns the wait status into an exit
 * code.
 */
#include <cstdlib>
#include <sys/wait.h>

#include "support/SignedPackages.h"

namespace pelk::test {

int RunCommand(const std::string& commandLine) {
  const int status = std::system(commandLine.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pelk::test
