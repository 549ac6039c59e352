/*
 * Reports a file's permission bits, 0 when stat fails, and sets the uncommon mode 0604, confirmed
 * by reading it back; HideFile always reports false on POSIX.
 */
#include "support/FileAccess.h"

#include <sys/stat.h>

namespace pelk::test {

std::uint32_t AccessOf(const std::filesystem::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

bool GiveUnusualAccess(const std::filesystem::path& path) {
  constexpr mode_t kUnusual = 0604;
  return ::chmod(path.c_str(), kUnusual) == 0 && AccessOf(path) == kUnusual;
}

bool HideFile(const std::filesystem::path&) { return false; }

}  // namespace pelk::test
