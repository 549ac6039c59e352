#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pelk {

// What goes into one entry of a package being built.
struct ArchiveInput {
  std::string name;        // the entry's name, "/" between parts; a folder's ends with "/"
  std::string sourcePath;  // a file's content comes from here (this system's path) ...
  std::string bytes;       // ... or, when sourcePath is empty, from these bytes
};

// Writes packages for the publishing tool, on this system's own paths.
// Failures throw RuntimeError naming the archive and the entry.
class ZipWriter {
 public:
  virtual ~ZipWriter() = default;
  static ZipWriter& Default();

  // Writes a new ZIP archive at zipPath with the entries in the order given,
  // each with the same fixed time stamp and permissions, so that the same
  // input always gives the same bytes. Files are read as they are
  // compressed, never held whole.
  virtual void Write(const std::string& zipPath, const std::vector<ArchiveInput>& entries) = 0;
};

}  // namespace pelk
