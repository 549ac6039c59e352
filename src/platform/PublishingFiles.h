#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk {

// One thing found below a folder.
struct TreeEntry {
  enum class Kind { kFile, kFolder, kLink, kOther };
  std::string path;  // relative to the folder listed, parts joined with "/"
  Kind kind = Kind::kFile;
  std::uint64_t bytes = 0;  // files only
};

// The file work of the publishing tool, on this system's own paths. Every
// failure throws RuntimeError (see common/ErrnoError.h) naming the operation and
// the path.
class PublishingFiles {
 public:
  virtual ~PublishingFiles() = default;
  static PublishingFiles& Default();

  // Everything below folder, without following links, in no set order.
  virtual std::vector<TreeEntry> ListTree(const std::string& folder) = 0;
  virtual bool IsFolder(const std::string& path) = 0;
  // Makes the folder at path, and any missing folder above it, each with
  // mode; a folder already there is left as it is. Throws when one cannot be
  // made, or something else than a folder stands in the way.
  virtual void MakeFolders(const std::string& path, unsigned mode) = 0;
  // The content of a file of at most maxBytes; nothing when it does not
  // exist. A longer file throws.
  virtual std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes) = 0;
  // Creates path with bytes and the given permissions; throws when anything
  // (also a link) is there already, and leaves no partial file behind.
  virtual void CreateNewFile(const std::string& path, std::string_view bytes, unsigned mode) = 0;
  // A new empty file with a unique hidden name beside finalPath; returns its
  // path.
  virtual std::string CreateTemporaryBeside(const std::string& finalPath) = 0;
  virtual void WriteFile(const std::string& path, std::string_view bytes) = 0;
  // Gives existing a second name, so that it survives a rename over it.
  virtual void Link(const std::string& existing, const std::string& newName) = 0;
  // Replaces to with from in one step.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Deletes path if it exists.
  virtual void Remove(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual std::uint64_t FileSize(const std::string& path) = 0;
};

}  // namespace pelk
