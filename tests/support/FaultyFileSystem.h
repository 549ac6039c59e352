#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace pelk::test {

// Forwards to FileSystem::Default() and makes chosen calls fail with a
// RuntimeError (kPermissionDenied), as a read-only folder, a full disk or a
// file in use would, also for a test running as root.
class FaultyFileSystem : public FileSystem {
 public:
  enum class Op {
    kOpenForReading,
    kReadLine,
    kCreateNewFile,
    kOpenForAppending,
    kWrite,  // Write and WriteLine
    kClose,
    kCopyToNewFile,  // matched by its target
    kRename,         // matched by either path
    kDeleteFile,
    kRemoveFolder,
    kMakeFolder,
    kRemoveTree,
    kMoveInto,  // matched by either folder
  };

  // Makes the nth call of op (counted from 1) on a path that starts with
  // pathPrefix throw, before it reaches the file system; nth 0 makes every
  // such call throw. Calls on readers and writers count with the path they
  // were opened on.
  void FailOn(Op op, std::string pathPrefix, int nth = 0);
  // Every call that would create, change or delete something in folder
  // (its path with the trailing backslash) throws.
  void MakeReadOnly(const std::string& folder);

  // The nth call (counted from 1) that creates, changes or deletes
  // something kills the process with SIGKILL before it reaches the file
  // system, as a power cut would; for tests that run the work in a child.
  void KillAtChange(int nth) { killAtChange_ = nth; }

  // Readers and writers handed out and not yet destroyed.
  int openFiles() const { return openFiles_; }

  // For the readers and writers handed out: throws when a fault matches the
  // call of op on path (or on otherPath, for a call with two paths).
  void Check(Op op, const std::string& path, const std::string& otherPath = {});
  void Opened() { ++openFiles_; }
  void Destroyed() { --openFiles_; }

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
  struct Fault {
    Op op;
    std::string pathPrefix;
    int nth;
    int seen = 0;
  };

  std::unique_ptr<TextWriter> Wrap(std::unique_ptr<TextWriter> inner, const std::string& path);

  FileSystem& real_ = FileSystem::Default();
  std::vector<Fault> faults_;
  int openFiles_ = 0;
  int killAtChange_ = 0;
  int changes_ = 0;
};

}  // namespace pelk::test
