#pragma once

#include <string>

#include "install/SwapFolder.h"
#include "platform/FileSystem.h"

namespace pelk {

// A package unpacked beside the installation, in a hidden folder inside
// {App} (so on the same file system, where moving is renaming), waiting to
// be put in place. Its revision file is held apart so that it can be put in
// place last: an installation counts as installed only once everything else
// is there.
class StagedPackage {
 public:
  // The start of the staging folders' names; each ends in a unique suffix.
  static constexpr char kFolderPrefix[] = ".Pelk.staging";

  // Creates a new, empty staging folder in app. Throws RuntimeError when it
  // cannot be made.
  StagedPackage(FileSystem& files, const std::string& app);
  // Rolls back an update that was begun in the folder and not committed
  // (see InstallationSwap), then removes the folder; a failure to do so is
  // left to the next start, which finishes it the same way.
  ~StagedPackage();
  StagedPackage(const StagedPackage&) = delete;
  StagedPackage& operator=(const StagedPackage&) = delete;

  // Where the package is to be unpacked, with a trailing backslash.
  std::string content() const { return where_.Tree(); }
  // Where the update that puts this package in place keeps its work.
  const SwapFolder& swapFolder() const { return where_; }

  // After unpacking: takes Pelk\revision out of the content. Throws
  // RuntimeError.
  void HoldBackRevision();
  // Moves the content into app, merging with what is there (see
  // FileSystem::MoveInto). Throws RuntimeError.
  void MoveContentIntoPlace();

 private:
  FileSystem& files_;
  SwapFolder where_;
};

}  // namespace pelk
