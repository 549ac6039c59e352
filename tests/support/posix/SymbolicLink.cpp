/*
 * SymbolicLinksCanBeMade answers true on POSIX, and create_symlink throws when the system refuses,
 * which fails the test.
 */
#include "support/SymbolicLink.h"

namespace pelk::test {

void MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::filesystem::create_symlink(target, link);
}

bool SymbolicLinksCanBeMade() { return true; }

}  // namespace pelk::test
