#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "install/SwapFolder.h"
#include "platform/FileSystem.h"

namespace pelk {

// Puts a staged package in place of the installed revision as one
// transaction, so that a failure, or a kill and the next start's
// FinishInterruptedSwap, leaves the old installation byte for byte or the
// new one complete. What the update replaces or deletes is moved aside into
// the backup by renames, the new content is moved in, the revision file is
// put in place last; until then a roll back puts the old files back.
//
// The steps, in this order: Begin, MoveAsideInstalled, ClearTheWay,
// StartMovingIn, then the content and the loader copy are put in place by
// the caller, BackUpStartupScript, the load line is written by the caller,
// then Commit. Each throws RuntimeError when
// a file operation fails; RollBack then undoes what was done.
class InstallationSwap {
 public:
  InstallationSwap(FileSystem& files, SwapFolder where);

  // Checks that change nothing, for before Begin. The first file of the
  // staged content outside the add-on's folder that would replace a file in
  // {App} which the installed file list does not name, relative to {App}
  // with a leading backslash; empty when there is none.
  std::string FirstForeignReplacement();
  // The bytes the steps after staging write beside what they move: the
  // backup of the start-up script, its rewritten copy, the loader copy and
  // the journal.
  std::uint64_t BytesNeeded();

  // Writes the journal and makes the backup folder; nothing in {App} changes.
  void Begin();
  // Moves aside the old revision file first, then what the installed file
  // list names (files, then the folders left empty), the list itself and the
  // loader copy in Support. Returns the folder lines of the list that were
  // kept because they hold what the add-on did not install. afterEachEntry
  // runs after every line of the list, so that the window stays painted.
  std::vector<std::string> MoveAsideInstalled(const std::function<void()>& afterEachEntry);
  // Moves aside every file that stands where the staged content puts a file.
  // Returns what still stands in the content's way (see
  // FileSystem::FirstObstacle), or the empty text.
  std::string ClearTheWay();
  // From here on new content may be in {App}.
  void StartMovingIn();
  // Copies the start-up script, when there is one, with its permissions, for
  // a roll back to put back; it is replaced only by a rename, so until then
  // it stays untouched (a read-only script on Windows included).
  void BackUpStartupScript();
  // Puts the held-back revision file in place: the new installation stands.
  void Commit();
  // Takes out what the update added and puts back what it moved aside; may
  // be called after a failure at any step, and again after a failed or
  // interrupted roll back. Throws RuntimeError when that fails; the journal
  // then stays for the next start.
  void RollBack();

 private:
  void MoveAside(const std::string& relative);
  bool MoveAsideFolderIfEmpty(const std::string& relative);
  void MoveAsideListed(const std::string& entry, std::vector<std::string>& kept);
  void RemoveAdded(const std::string& relative);
  void PutStartupScriptBack();
  std::vector<std::string> InstalledList();
  std::vector<std::string> StagedFiles();

  FileSystem& files_;
  SwapFolder where_;
};

// For the next start, under the instance lock: finishes what an update left
// in its staging folder: one that was not committed is rolled back, then the
// folder is removed. A link under the folder's name is removed, never
// followed. Throws RuntimeError when that fails; the folder stays for
// another try.
void FinishInterruptedSwap(FileSystem& files, const SwapFolder& where);

}  // namespace pelk
