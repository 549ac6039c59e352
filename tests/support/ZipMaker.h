#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pelk::test {

struct ZipEntry {
  enum class Kind { File, Folder, SymbolicLink };

  std::string name;     // written into the archive exactly as given
  std::string content;  // a file's bytes, or the target of a symbolic link
  Kind kind = Kind::File;
  bool stored = false;  // uncompressed, so the bytes can be found and damaged
  // The name's bytes without the UTF-8 flag, as archivers that write the
  // system's code page store them; they need not be UTF-8.
  bool unflagged = false;
};

ZipEntry File(std::string name, std::string content);
ZipEntry StoredFile(std::string name, std::string content);
ZipEntry Folder(std::string name);
ZipEntry SymbolicLink(std::string name, std::string target);
ZipEntry Unflagged(ZipEntry entry);

// Writes a ZIP archive holding entries, in that order, at file (created with
// its folders, replaced when it exists). Throws std::runtime_error when
// libzip refuses.
void MakeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries);

}  // namespace pelk::test
