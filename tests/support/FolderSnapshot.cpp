/*
 * Walks a folder tree recursively and maps each entry's relative path to its contents, so that two
 * trees can be compared with one map comparison.
 */
#include "support/FolderSnapshot.h"

#include <fstream>
#include <sstream>

namespace pelk::test {

std::map<std::string, std::string> SnapshotTree(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> snapshot;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string relative = entry.path().lexically_relative(folder).generic_string();
    // Tested before is_directory, which follows links, so that a link to a folder is recorded as a
    // link and not descended into.
    if (entry.is_symlink()) {
      snapshot[relative] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      // The trailing slash keeps a folder's key apart from a file of the same name.
      snapshot[relative + "/"] = "";
    } else {
      std::ostringstream bytes;
      bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
      snapshot[relative] = bytes.str();
    }
  }
  return snapshot;
}

}  // namespace pelk::test
