/*
 * Builds and reads folder trees under a TempDir for tests: MakeTree creates entries, TreeListing
 * returns their sorted relative paths, and TreeContent maps each path to its bytes, a folder
 * marker or a link target.
 */
#include "files/TreeListing.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pelk::test {

void MakeTree(const TempDir& dir, std::string_view base, const std::vector<std::string>& entries) {
  // An empty base puts entries at dir's root; otherwise base "app" and entry "Pelk/" give
  // "app/Pelk/".
  const std::string prefix = base.empty() ? std::string() : std::string(base) + "/";
  for (const std::string& entry : entries) {
    if (entry.ends_with('/')) {
      dir.MakeFolder(prefix + entry);
    } else {
      dir.Write(prefix + entry, "x");
    }
  }
}

std::vector<std::string> TreeListing(const TempDir& dir, std::string_view base) {
  namespace fs = std::filesystem;
  const fs::path root = dir.Native(base);
  std::vector<std::string> listing;
  // recursive_directory_iterator throws on a missing path, so this check is what makes a missing
  // base give an empty listing.
  if (!fs::is_directory(root)) return listing;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // generic_string uses "/" whatever the platform separator.
    std::string relative = entry.path().lexically_relative(root).generic_string();
    if (entry.is_directory()) relative += '/';
    listing.push_back(std::move(relative));
  }
  // Sorted because directory iteration order is unspecified.
  std::sort(listing.begin(), listing.end());
  return listing;
}

std::map<std::string, std::string> TreeContent(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> content;
  // Unlike TreeListing, a missing folder throws here.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string relative = entry.path().lexically_relative(folder).generic_string();
    // Tested before is_directory, which follows links, so a link to a folder is reported as a
    // link, and the iterator does not descend through it.
    if (entry.is_symlink()) {
      content[relative] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else if (entry.is_directory()) {
      content[relative + "/"] = "<folder>";
    } else {
      // Binary mode keeps CR LF byte for byte.
      std::ifstream in(entry.path(), std::ios::binary);
      content[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return content;
}

}  // namespace pelk::test
