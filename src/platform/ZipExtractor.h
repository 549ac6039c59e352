#pragma once

#include <string>

namespace pelk {

// Unpacks ZIP archives.
class ZipExtractor {
 public:
  virtual ~ZipExtractor() = default;
  static ZipExtractor& Default();

  // Unpacks every entry of the archive into targetFolder (both paths built
  // with backslashes), keeping the archive's folders, creating folders as
  // needed and replacing existing files. Returns when everything is written.
  // Throws RuntimeError when the archive cannot be opened or read, the target
  // cannot be opened or written, or an entry would land outside the target.
  // Every entry is checked before anything is written, so an entry outside
  // the target or a symbolic link leaves the target untouched; a file whose
  // entry fails later keeps its previous content.
  virtual void Extract(const std::string& archivePath, const std::string& targetFolder) = 0;
};

}  // namespace pelk
