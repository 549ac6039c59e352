#pragma once

#include <filesystem>

namespace pelk::test {

// Plants a symbolic link at link that points to target (a folder link when
// target is a folder), as an attacker or a user would; fails the test when
// the system refuses or makes no link.
void MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link);

// Whether this system makes symbolic links at all: Wine reports success and
// makes none, and a test that plants one there would pass without testing.
bool SymbolicLinksCanBeMade();

}  // namespace pelk::test

#define PELK_SKIP_WITHOUT_SYMBOLIC_LINKS()                       \
  if (!::pelk::test::SymbolicLinksCanBeMade())                   \
  GTEST_SKIP() << "this system makes no symbolic links"
