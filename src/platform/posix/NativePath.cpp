#include "platform/posix/NativePath.h"

#include <algorithm>

namespace pelk {

std::string NativePath(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

}  // namespace pelk
