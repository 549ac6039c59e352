#pragma once

namespace pelk::test {

// Ends this process at once, the way the system ends a killed one: no
// destructor, exit handler or buffered write runs.
[[noreturn]] void KillThisProcess();

}  // namespace pelk::test
