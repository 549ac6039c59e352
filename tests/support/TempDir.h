#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelk::test {

// A fresh folder under the system's temporary folder, removed with all its
// content when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder itself, native, without a trailing slash: what the launcher
  // gets as {App}.
  std::string path() const { return root_.string(); }
  // relative may use / or \ between its parts.
  std::filesystem::path Native(std::string_view relative) const;

  // Writes bytes to relative, creating folders on the way.
  void Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  void MakeFolder(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

}  // namespace pelk::test
