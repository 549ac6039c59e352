/*
 * Maps errno values onto the launcher's error numbers and builds the RuntimeError from them, with
 * the system's message.
 */
#include "platform/common/ErrnoError.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/ErrorNumbers.h"

namespace pelk {
namespace {

// Several errno values share one number; any value not listed here, 0 included, becomes
// kPathFileAccess.
std::int32_t NumberFor(int errnum) {
  switch (errnum) {
    case ENOENT:
      return err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::kPermissionDenied;
    case EEXIST:
      return err::kFileExists;
    case ENOSPC:
#ifdef EDQUOT  // no disk quotas in the Windows C runtime
    case EDQUOT:
#endif
      return err::kDiskFull;
    case EIO:
      return err::kDeviceIo;
    case ENAMETOOLONG:
    // An invalid argument or byte sequence is taken as a bad file name.
    case EINVAL:
    case EILSEQ:
      return err::kBadFileName;
    default:
      return err::kPathFileAccess;
  }
}

}  // namespace

RuntimeError ErrnoError(std::string_view operation, std::string_view path, int errnum) {
  return RuntimeError(NumberFor(errnum), SystemFailureDescription(operation, path, std::strerror(errnum)));
}

}  // namespace pelk
