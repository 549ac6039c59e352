#pragma once

#include <cstdint>
#include <string>

#include "support/TempDir.h"

namespace pelk::test {

// A tmpfs of a fixed size mounted on a fresh temporary folder, for tests that
// need a disk that fills up for real. Mounting needs root; where it fails,
// mounted() is false and the test should skip. Unmounted on destruction.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(std::uint64_t bytes);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  // The mounted folder, native, without a trailing slash.
  std::string path() const { return folder_.path(); }
  const TempDir& folder() const { return folder_; }

 private:
  TempDir folder_;
  bool mounted_ = false;
};

}  // namespace pelk::test
