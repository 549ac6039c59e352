#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace pelk::fuzz {

// Stops the run with a message when a property of the code under test does
// not hold; libFuzzer then keeps the input that broke it.
void Check(bool holds, std::string_view what);

// A folder made fresh under the system's temporary folder (TMPDIR) when the
// fuzzer starts. libFuzzer ends the process without running exit handlers,
// so whoever runs the fuzzer removes it: scripts/fuzz points TMPDIR at a
// folder of its own and deletes that afterwards.
const std::filesystem::path& SandboxRoot();

// Removes name inside the sandbox with all its content, makes it again, empty,
// and returns it.
std::filesystem::path FreshFolder(std::string_view name);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// The machine's file system, for paths inside one folder only: any operation
// on a path that lies outside it stops the run before it is carried out. So
// code that is fed hostile input can never reach past its folder, and doing
// so is a finding.
class GuardedFileSystem : public FileSystem {
 public:
  explicit GuardedFileSystem(std::filesystem::path allowed);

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

 private:
  const std::string& Inside(const std::string& path) const;

  std::filesystem::path allowed_;
  FileSystem& real_;
};

}  // namespace pelk::fuzz
