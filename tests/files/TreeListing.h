#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace pelk::test {

// Creates entries under dir's folder base: an entry ending in "/" is a
// folder, any other a file holding "x". Parent folders are made on the way.
void MakeTree(const TempDir& dir, std::string_view base, const std::vector<std::string>& entries);

// Everything under dir's folder base, at any depth, as paths relative to it
// with "/" between parts and a trailing "/" on folders, sorted. Empty when
// base does not exist.
std::vector<std::string> TreeListing(const TempDir& dir, std::string_view base);

// Everything under folder, byte for byte: each path relative to it (as
// TreeListing gives them) with a file's bytes, "<folder>" for a folder, or
// "<link to " and the target for a symbolic link, which is not followed.
std::map<std::string, std::string> TreeContent(const std::filesystem::path& folder);

}  // namespace pelk::test
