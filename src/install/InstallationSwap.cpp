#include "install/InstallationSwap.h"

#include <functional>
#include <utility>

#include "core/Layout.h"
#include "files/FileListEntries.h"
#include "platform/LauncherFiles.h"

namespace pelk {
namespace {

using Visit = std::function<void(const std::string& relative, bool folder)>;

// Each folder is visited after its content, as a file list names them.
void WalkTree(FileSystem& files, const std::string& base, const std::string& relative, const Visit& visit) {
  for (const std::string& name : files.ListFolder(base + relative)) {
    const std::string child = relative + "\\" + name;
    if (files.KindOf(base + child) == EntryKind::kFolder) {
      WalkTree(files, base, child, visit);
      visit(child + "\\", true);
    } else {
      visit(child, false);
    }
  }
}

std::string WithoutTrailingBackslash(const std::string& path) {
  return path.ends_with('\\') ? path.substr(0, path.size() - 1) : path;
}

// Makes the folders of relative below root that are missing, relative's
// last part too when it ends in a backslash.
void MakeFoldersFor(FileSystem& files, const std::string& root, const std::string& relative) {
  for (std::size_t slash = relative.find('\\', 1); slash != std::string::npos;
       slash = relative.find('\\', slash + 1)) {
    const std::string folder = root + relative.substr(0, slash);
    if (files.KindOf(folder) == EntryKind::kNothing) files.MakeFolder(folder);
  }
}

bool IsInAddonFolder(const std::string& relative) {
  const std::size_t end = relative.find('\\', 1);
  return end != std::string::npos && SameFileName(relative.substr(1, end - 1), layout::kProduct);
}

bool Names(const std::vector<std::string>& list, const std::string& relative) {
  for (const std::string& entry : list) {
    if (SameFileName(entry, relative)) return true;
  }
  return false;
}

void WriteLines(FileSystem& files, const std::string& path, const std::vector<std::string>& lines) {
  const std::string draft = path + ".new";
  const auto out = files.CreateNewFile(draft);
  for (const std::string& line : lines) out->WriteLine(line);
  out->Close();
  files.Rename(draft, path);
}

std::uint64_t SizeIfFile(FileSystem& files, const std::string& path) {
  return files.KindOf(path) == EntryKind::kFile ? files.FileSize(path) : 0;
}

// Room for the journal and the folders of the backup.
constexpr std::uint64_t kBookkeepingBytes = 1 << 20;

}  // namespace

InstallationSwap::InstallationSwap(FileSystem& files, SwapFolder where) : files_(files), where_(std::move(where)) {}

std::vector<std::string> InstallationSwap::InstalledList() {
  const std::string list = layout::FileList(where_.app);
  if (!files_.OrdinaryFileExists(list)) return {};
  return modVarious::ReadFileList(files_, list);
}

std::vector<std::string> InstallationSwap::StagedFiles() {
  std::vector<std::string> staged;
  WalkTree(files_, WithoutTrailingBackslash(where_.Tree()), "", [&](const std::string& relative, bool folder) {
    if (!folder) staged.push_back(relative);
  });
  return staged;
}

std::string InstallationSwap::FirstForeignReplacement() {
  const std::vector<std::string> listed = InstalledList();
  for (const std::string& relative : StagedFiles()) {
    if (IsInAddonFolder(relative) || files_.KindOf(where_.app + relative) == EntryKind::kNothing) continue;
    if (!Names(listed, relative)) return relative;
  }
  return {};
}

std::uint64_t InstallationSwap::BytesNeeded() {
  const std::uint64_t script = SizeIfFile(files_, layout::StartupScript(where_.app));
  const std::string loader = where_.Tree() + layout::AddonLoader("").substr(1);
  return 2 * script + SizeIfFile(files_, loader) + kBookkeepingBytes;
}

void InstallationSwap::Begin() {
  std::vector<std::string> added;
  WalkTree(files_, WithoutTrailingBackslash(where_.Tree()), "", [&](const std::string& relative, bool folder) {
    // A folder that is there now stays on a roll back, and what was in it
    // comes back from the backup.
    if (!folder || files_.KindOf(where_.app + WithoutTrailingBackslash(relative)) != EntryKind::kFolder) {
      added.push_back(relative);
    }
  });
  added.push_back(layout::SupportLoader(""));
  // A script that is there now comes back from its copy instead.
  if (files_.KindOf(layout::StartupScript(where_.app)) == EntryKind::kNothing) {
    added.push_back(layout::StartupScript(""));
  }
  files_.MakeFolder(where_.Backup());
  WriteLines(files_, where_.Journal(), added);
}

void InstallationSwap::MoveAside(const std::string& relative) {
  MakeFoldersFor(files_, where_.Backup(), relative);
  files_.Rename(where_.app + relative, where_.Backup() + relative);
}

bool InstallationSwap::MoveAsideFolderIfEmpty(const std::string& relative) {
  const std::string path = where_.app + WithoutTrailingBackslash(relative);
  const EntryKind kind = files_.KindOf(path);
  if (kind == EntryKind::kNothing) return true;
  if (kind != EntryKind::kFolder || !files_.ListFolder(path).empty()) return false;
  MakeFoldersFor(files_, where_.Backup(), relative);
  files_.RemoveFolder(path);
  return true;
}

void InstallationSwap::MoveAsideListed(const std::string& entry, std::vector<std::string>& kept) {
  if (!modVarious::IsAddonEntry(entry)) return;
  if (entry.ends_with('\\')) {
    if (!MoveAsideFolderIfEmpty(entry)) kept.push_back(entry);
  } else if (files_.OrdinaryFileExists(where_.app + entry)) {
    MoveAside(entry);
  }
}

std::vector<std::string> InstallationSwap::MoveAsideInstalled(const std::function<void()>& afterEachEntry) {
  const std::string revision = layout::RevisionFile("");
  if (files_.OrdinaryFileExists(where_.app + revision)) MoveAside(revision);
  std::vector<std::string> kept;
  for (const std::string& entry : InstalledList()) {
    MoveAsideListed(entry, kept);
    afterEachEntry();
  }
  const std::string list = layout::FileList("");
  if (files_.OrdinaryFileExists(where_.app + list)) MoveAside(list);
  const EntryKind loader = files_.KindOf(layout::SupportLoader(where_.app));
  if (loader == EntryKind::kFile || loader == EntryKind::kLink) MoveAside(layout::SupportLoader(""));
  return kept;
}

void InstallationSwap::BackUpStartupScript() {
  const std::string script = layout::StartupScript(where_.app);
  if (files_.KindOf(script) != EntryKind::kFile) return;
  // Copied under another name and then renamed, so that a roll back never
  // finds a half-made copy to put in place.
  const std::string draft = where_.folder + "\\acad.lsp.copy";
  files_.CopyToNewFile(script, draft);
  files_.CopyPermissions(script, draft);
  files_.Rename(draft, where_.StartupScriptCopy());
}

std::string InstallationSwap::ClearTheWay() {
  for (const std::string& relative : StagedFiles()) {
    if (files_.KindOf(where_.app + relative) == EntryKind::kFile) MoveAside(relative);
  }
  return files_.FirstObstacle(where_.Tree(), where_.app);
}

void InstallationSwap::StartMovingIn() { files_.CreateNewFile(where_.MovingIn())->Close(); }

void InstallationSwap::Commit() { files_.Rename(where_.HeldRevision(), layout::RevisionFile(where_.app)); }

// Only what the journal names, and only once everything of the old
// installation in its way was moved aside: whatever stands there then is new.
void InstallationSwap::RemoveAdded(const std::string& relative) {
  const std::string path = where_.app + WithoutTrailingBackslash(relative);
  const EntryKind kind = files_.KindOf(path);
  if (!relative.ends_with('\\')) {
    if (kind == EntryKind::kFile) files_.RemoveFile(path);
  } else if (kind == EntryKind::kFolder && files_.ListFolder(path).empty()) {
    files_.RemoveFolder(path);
  }
}

// The load line is only ever added to the end of the script, so a script of
// its copy's size was not written and is left alone; Windows would refuse to
// rename over a read-only one.
void InstallationSwap::PutStartupScriptBack() {
  const std::string copy = where_.StartupScriptCopy();
  const std::string script = layout::StartupScript(where_.app);
  if (files_.KindOf(copy) != EntryKind::kFile) return;
  if (files_.KindOf(script) == EntryKind::kFile && files_.FileSize(script) == files_.FileSize(copy)) return;
  files_.Rename(copy, script);
}

void InstallationSwap::RollBack() {
  if (files_.KindOf(where_.Journal()) != EntryKind::kFile) return;
  if (files_.KindOf(where_.MovingIn()) != EntryKind::kNothing) {
    for (const std::string& relative : modVarious::ReadFileList(files_, where_.Journal())) RemoveAdded(relative);
    PutStartupScriptBack();
    // Done: a second roll back must not take out what the backup put back.
    files_.RemoveFile(where_.MovingIn());
  }
  files_.MoveInto(where_.Backup(), where_.app);
  files_.RemoveFile(where_.Journal());
}

void FinishInterruptedSwap(FileSystem& files, const SwapFolder& where) {
  if (files.KindOf(where.folder) == EntryKind::kFolder && files.KindOf(where.HeldRevision()) != EntryKind::kNothing) {
    InstallationSwap(files, where).RollBack();
  }
  files.RemoveTree(where.folder);
}

}  // namespace pelk
