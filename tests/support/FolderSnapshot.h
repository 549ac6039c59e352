#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace pelk::test {

// Everything under folder, keyed by the path relative to it ("/" between
// parts, a trailing "/" on folders): a file's bytes, a link's "-> target",
// nothing for a folder. Two equal snapshots mean a byte-identical tree.
std::map<std::string, std::string> SnapshotTree(const std::filesystem::path& folder);

}  // namespace pelk::test
