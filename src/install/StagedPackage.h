#pragma once

#include <string>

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
  // Removes whatever is left of the staging folder; a failure to do so is
  // left to the next start's clean-up.
  ~StagedPackage();
  StagedPackage(const StagedPackage&) = delete;
  StagedPackage& operator=(const StagedPackage&) = delete;

  // Where the package is to be unpacked, with a trailing backslash.
  std::string content() const { return folder_ + "\\tree\\"; }

  // After unpacking: takes Pelk\revision out of the content. Throws
  // RuntimeError.
  void HoldBackRevision();
  // Where the content cannot be moved into app: a folder of the package
  // meeting a symbolic link (never to be followed) or a file, or a file of the
  // package meeting a folder or a symbolic link (never to be replaced), named
  // relative to app; empty when nothing is in the way. Throws RuntimeError.
  std::string FirstObstacle();
  // Moves the content into app, merging with what is there (see
  // FileSystem::MoveInto). Throws RuntimeError.
  void MoveContentIntoPlace();
  // Puts the held-back revision file at {App}\Pelk\revision. Throws
  // RuntimeError.
  void PutRevisionInPlace();

 private:
  FileSystem& files_;
  std::string app_;
  std::string folder_;
};

}  // namespace pelk
