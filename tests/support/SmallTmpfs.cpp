#include "support/SmallTmpfs.h"

#include <sys/mount.h>

namespace pelk::test {

SmallTmpfs::SmallTmpfs(std::uint64_t bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                     options.c_str()) == 0;
}

SmallTmpfs::~SmallTmpfs() {
  // Detached, so that a file a failed test left open cannot keep it mounted.
  if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
}

}  // namespace pelk::test
