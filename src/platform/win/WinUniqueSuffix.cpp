/*
 * Builds suffixes such as ".4120-0", then ".4120-1": the process id and a per-process counter.
 */
#include <windows.h>

#include <atomic>

#include "platform/UniqueSuffix.h"

namespace pelk {

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return "." + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

}  // namespace pelk
