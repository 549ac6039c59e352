#pragma once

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

}  // namespace pelk::test
