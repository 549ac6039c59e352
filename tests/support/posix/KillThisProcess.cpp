#include "support/KillThisProcess.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace pelk::test {

void KillThisProcess() {
  ::kill(::getpid(), SIGKILL);
  std::abort();  // not reached: SIGKILL cannot be caught
}

}  // namespace pelk::test
