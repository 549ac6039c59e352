#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PublishedPackage.h"
#include "platform/FileSystem.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

namespace pelk::test {

// An AutoCAD folder with revision 3 of the add-on installed beside the user's
// own start-up script, a folder beside it holding someone else's file, and an
// update server offering revision 5.
class UpdateScene {
 public:
  UpdateScene();

  // The entries of a sound package of revision 5.
  static std::vector<ZipEntry> SoundPackage();
  void Publish(const std::vector<ZipEntry>& entries);
  void PublishBytes(const std::string& bytes);

  // Runs Install / Update on the folder through to its end, answering Yes
  // and accepting the terms, with files as the file system. Returns the boxes
  // shown; the status lines, newest first, are left in status.
  std::vector<ShownBox> RunUpdate(FileSystem& files);

  // What the next start does after an interrupted run.
  void CleanUpAsTheNextStartDoes();

  // Everything in the AutoCAD folder and in the folder beside it.
  std::map<std::string, std::string> App() const;
  std::map<std::string, std::string> Beside() const;

  // Runs Uninstall on the folder through to its end, answering Yes, with
  // files as the file system.
  void RunUninstall(FileSystem& files);

  // After a failure or a kill (and the next start's clean-up): the old
  // installation is there byte for byte, or revision 5 is there complete.
  void ExpectOldOrNew(const std::map<std::string, std::string>& oldApp) const;
  void ExpectRevision5Complete() const;

  TempDir app;
  TempDir beside;
  UpdateServer update;
  std::vector<std::string> status;
};

}  // namespace pelk::test
