/*
 * Looks in the process table for an image name equal to imageName and returns the search result as
 * a Flag.
 */
#include "sysquery/IsProcessRunning.h"

namespace pelk::modVarious {

Flag IsProcessRunning(ProcessTable& processes, const std::string& imageName) {
  return ToFlag(processes.FindImageName([&](const std::string& name) { return name == imageName; }));
}

}  // namespace pelk::modVarious
