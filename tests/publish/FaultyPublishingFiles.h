/*
 * Wraps the default PublishingFiles: queries and reads pass straight through, while every call
 * that creates, writes, links, renames or removes first runs Check. Tests turn faults on with
 * MakeReadOnly or FailRenameOnto before the call they want to break, and once set a fault lasts
 * for the life of the object. A read-only fault throws an ErrnoError with EROFS labelled "Change
 * file". A rename fault throws EIO labelled "Rename file", but only for a rename onto the chosen
 * name.
 */
#pragma once

#include <string>

#include "platform/PublishingFiles.h"
#include "platform/common/ErrnoError.h"

namespace pelk::test {

// Forwards to PublishingFiles::Default() and makes the calls that would
// create or change something fail as a read-only folder would (also for a
// test running as root): every such call, or only renames onto a path
// ending in a given name.
class FaultyPublishingFiles : public PublishingFiles {
 public:
  void MakeReadOnly() { readOnly_ = true; }
  // An empty name, the default, leaves renames alone.
  void FailRenameOnto(std::string name) { failRenameOnto_ = std::move(name); }

  // Queries and reads are never checked, so a read-only folder can still be listed and read.
  std::vector<TreeEntry> ListTree(const std::string& folder) override { return real_.ListTree(folder); }
  bool IsFolder(const std::string& path) override { return real_.IsFolder(path); }
  void MakeFolders(const std::string& path, unsigned mode) override {
    Check(path);
    real_.MakeFolders(path, mode);
  }
  std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes) override {
    return real_.ReadSmallFile(path, maxBytes);
  }
  void CreateNewFile(const std::string& path, std::string_view bytes, unsigned mode) override {
    Check(path);
    real_.CreateNewFile(path, bytes, mode);
  }
  std::string CreateTemporaryBeside(const std::string& finalPath) override {
    Check(finalPath);
    return real_.CreateTemporaryBeside(finalPath);
  }
  void WriteFile(const std::string& path, std::string_view bytes) override {
    Check(path);
    real_.WriteFile(path, bytes);
  }
  void Link(const std::string& existing, const std::string& newName) override {
    // Only the new name is checked, as it is the path being created.
    Check(newName);
    real_.Link(existing, newName);
  }
  void Rename(const std::string& from, const std::string& to) override {
    // Check runs first, so when both faults are set the read-only error wins.
    Check(to);
    // The match takes a whole final path component after "/", so a name that merely ends in the
    // same letters does not fail.
    if (!failRenameOnto_.empty() && to.ends_with("/" + failRenameOnto_)) throw ErrnoError("Rename file", to, EIO);
    real_.Rename(from, to);
  }
  void Remove(const std::string& path) override {
    Check(path);
    real_.Remove(path);
  }
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  std::uint64_t FileSize(const std::string& path) override { return real_.FileSize(path); }

 private:
  void Check(const std::string& path) const {
    // "Change file" is the text PublishTest looks for in the refusal.
    if (readOnly_) throw ErrnoError("Change file", path, EROFS);
  }

  // All real work goes to the process-wide default instance.
  PublishingFiles& real_ = PublishingFiles::Default();
  bool readOnly_ = false;
  std::string failRenameOnto_;
};

}  // namespace pelk::test
