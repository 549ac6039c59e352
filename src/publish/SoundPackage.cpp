#include <limits>

#include "install/PackageCheck.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "publish/Commands.h"

namespace pelk::publish {

void RequireSoundPackage(ZipExtractor& zip, const std::string& package, std::int32_t revision,
                         const std::string& trustedComment) {
  // The free space and the installed revision are the user's, not the
  // publisher's: only the content is checked here.
  const PackageVerdict verdict = CheckPackage(zip, package, std::numeric_limits<std::uint64_t>::max(),
                                              RevisionOffer{revision, 0, trustedComment});
  if (!verdict.sound()) throw RuntimeError(err::kPublishRefused, "Check package '" + package + "': " + verdict.problem);
}

}  // namespace pelk::publish
