#pragma once

#include "platform/FileSystem.h"

namespace pelk {

// FileSystem on the Win32 API, with UTF-16 paths. A file with the hidden or
// the system attribute is not an ordinary file; names are matched as Windows
// matches them (without case, with * and ? as wildcards in the last part).
// Symbolic links and junctions are the reparse points of Windows.
class WinFileSystem : public FileSystem {
 public:
  bool OrdinaryFileExists(const std::string& path) override;
  std::unique_ptr<LineReader> OpenForReading(const std::string& path) override;
  std::unique_ptr<TextWriter> CreateNewFile(const std::string& path) override;
  std::unique_ptr<TextWriter> OpenForAppending(const std::string& path) override;
  void CopyToNewFile(const std::string& from, const std::string& to) override;
  void CopyPermissions(const std::string& from, const std::string& to) override;
  void Rename(const std::string& from, const std::string& to) override;
  void RemoveFile(const std::string& path) override;
  void RemoveFolder(const std::string& path) override;
  bool IsSymbolicLink(const std::string& path) override;
  EntryKind KindOf(const std::string& path) override;
  std::uint64_t FileSize(const std::string& path) override;
  std::vector<std::string> ListFolder(const std::string& folder) override;
  void MakeFolder(const std::string& path) override;
  void RemoveTree(const std::string& path) override;
  void MoveInto(const std::string& from, const std::string& to) override;
  std::string FirstObstacle(const std::string& from, const std::string& to) override;
  std::uint64_t FreeBytes(const std::string& folder) override;
};

}  // namespace pelk
