#pragma once

#include <filesystem>

namespace pelk::test {

// Plants a symbolic link at link that points to target (a folder link when
// target is a folder), as an attacker or a user would; fails the test when
// the system refuses.
void MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link);

}  // namespace pelk::test
