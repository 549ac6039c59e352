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
    kOpenForWriting,
    kOpenForAppending,
    kWrite,  // Write and WriteLine
    kClose,
    kCopyFile,  // matched by its target
    kRename,    // matched by either path
    kDeleteFile,
    kRemoveFolder,
  };

  // Makes the nth call of op (counted from 1) on a path that starts with
  // pathPrefix throw, before it reaches the file system; nth 0 makes every
  // such call throw. Calls on readers and writers count with the path they
  // were opened on.
  void FailOn(Op op, std::string pathPrefix, int nth = 0);
  // Every call that would create, change or delete something in folder
  // (its path with the trailing backslash) throws.
  void MakeReadOnly(const std::string& folder);

  // Readers and writers handed out and not yet destroyed.
  int openFiles() const { return openFiles_; }

  // For the readers and writers handed out: throws when a fault matches the
  // call of op on path (or on otherPath, for a call with two paths).
  void Check(Op op, const std::string& path, const std::string& otherPath = {});
  void Opened() { ++openFiles_; }
  void Destroyed() { --openFiles_; }

  bool OrdinaryFileExists(const std::string& path) override;
  std::unique_ptr<LineReader> OpenForReading(const std::string& path) override;
  std::unique_ptr<TextWriter> OpenForWriting(const std::string& path) override;
  std::unique_ptr<TextWriter> OpenForAppending(const std::string& path) override;
  void CopyFileTo(const std::string& from, const std::string& to) override;
  void Rename(const std::string& from, const std::string& to) override;
  void RemoveFile(const std::string& path) override;
  void RemoveFolder(const std::string& path) override;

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
};

}  // namespace pelk::test
