/*
 * Converts the logic's paths to this system's form: rejects a path containing a NUL character and
 * turns every backslash into a slash.
 */
#include "platform/common/NativePath.h"

#include <algorithm>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk {

std::string NativePath(const std::string& path) {
  if (path.find('\0') != std::string::npos) {
    throw RuntimeError(err::kBadFileName, "Bad file name '" + path + "': it holds a NUL character");
  }
  std::string native = path;
  // For example, "data\\x.txt" becomes "data/x.txt".
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

}  // namespace pelk
