#include <climits>
#include <cstdlib>

#include "platform/AppFolder.h"

namespace pelk {

std::string ApplicationFolder() {
  char resolved[PATH_MAX];
  if (::realpath("/proc/self/exe", resolved) == nullptr) return ".";
  std::string folder(resolved);
  folder.erase(folder.rfind('/'));
  return folder;  // empty for the root folder, so that joining "\\name" still works
}

}  // namespace pelk
