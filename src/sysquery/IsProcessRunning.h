#pragma once

#include <string>

#include "platform/Flag.h"
#include "platform/ProcessTable.h"

namespace pelk::modVarious {

// True (-1) when a running process has exactly imageName as its image name,
// compared byte for byte and case-sensitively. Throws RuntimeError when the
// process table cannot be read.
Flag IsProcessRunning(ProcessTable& processes, const std::string& imageName);

}  // namespace pelk::modVarious
