#include "support/KillThisProcess.h"

#include <windows.h>

#include <cstdlib>

namespace pelk::test {

void KillThisProcess() {
  ::TerminateProcess(::GetCurrentProcess(), 9);
  std::abort();  // not reached: the process ends inside TerminateProcess
}

}  // namespace pelk::test
