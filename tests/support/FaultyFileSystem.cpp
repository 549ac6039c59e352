/*
 * Wraps the default file system so that tests can make chosen calls throw RuntimeError with
 * kPermissionDenied, or kill the process at a chosen change. Checked calls first go through Check
 * with their op and path, which counts changes for the kill and matches them against the faults
 * registered by FailOn or MakeReadOnly; only when Check returns does the call reach the real file
 * system. Readers and writers are wrapped so that their reads, writes and closes are checked
 * against the path they were opened on, and they keep openFiles up to date through Opened and
 * Destroyed. Queries such as KindOf, FileSize and FreeBytes pass through unchecked.
 */
#include "support/FaultyFileSystem.h"

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "support/KillThisProcess.h"

namespace pelk::test {
namespace {

using Op = FaultyFileSystem::Op;

// Gives the words that open an injected fault's description, as in "Rename file 'path': injected
// fault"; kRemoveFolder and kRemoveTree share the same words, and the return after the switch
// covers a value outside the enum.
const char* NameOf(Op op) {
  switch (op) {
    case Op::kOpenForReading: return "Open file for reading";
    case Op::kReadLine: return "Read file";
    case Op::kCreateNewFile: return "Create file";
    case Op::kOpenForAppending: return "Open file for appending";
    case Op::kWrite: return "Write file";
    case Op::kClose: return "Close file";
    case Op::kCopyToNewFile: return "Copy file to";
    case Op::kRename: return "Rename file";
    case Op::kDeleteFile: return "Delete file";
    case Op::kRemoveFolder: return "Remove folder";
    case Op::kMakeFolder: return "Create folder";
    case Op::kRemoveTree: return "Remove folder";
    case Op::kMoveInto: return "Move into";
  }
  return "File operation";
}

// Every op except the two reading ones counts as a change for KillAtChange, so writes and closes
// count too, while ListFolder, which is checked as kOpenForReading, does not.
bool Changes(Op op) { return op != Op::kOpenForReading && op != Op::kReadLine; }

// Checks each ReadLine under kReadLine with the path it was opened on, before reading; the count
// runs across every reader on a matching path, so FailOn(kReadLine, prefix, 3) lets two such reads
// through and fails the third.
class FaultyReader : public LineReader {
 public:
  FaultyReader(FaultyFileSystem& owner, std::string path, std::unique_ptr<LineReader> inner)
      : owner_(owner), path_(std::move(path)), inner_(std::move(inner)) {
    // Counted only after the real open has succeeded, because the constructor needs its reader;
    // the destructor's Destroyed balances it.
    owner_.Opened();
  }
  ~FaultyReader() override { owner_.Destroyed(); }

  bool ReadLine(std::string* line) override {
    owner_.Check(Op::kReadLine, path_);
    return inner_->ReadLine(line);
  }
  bool LastLineEnded() const override { return inner_->LastLineEnded(); }

 private:
  FaultyFileSystem& owner_;
  std::string path_;
  std::unique_ptr<LineReader> inner_;
};

// Checks Write and WriteLine alike under kWrite, and Close under kClose, each before the inner
// call, so a write that fails leaves the file without those bytes.
class FaultyWriter : public TextWriter {
 public:
  FaultyWriter(FaultyFileSystem& owner, std::string path, std::unique_ptr<TextWriter> inner)
      : owner_(owner), path_(std::move(path)), inner_(std::move(inner)) {
    owner_.Opened();
  }
  ~FaultyWriter() override { owner_.Destroyed(); }

  void Write(std::string_view bytes) override {
    owner_.Check(Op::kWrite, path_);
    inner_->Write(bytes);
  }
  void WriteLine(std::string_view text) override {
    owner_.Check(Op::kWrite, path_);
    inner_->WriteLine(text);
  }
  void Close() override {
    owner_.Check(Op::kClose, path_);
    inner_->Close();
  }

 private:
  FaultyFileSystem& owner_;
  std::string path_;
  std::unique_ptr<TextWriter> inner_;
};

}  // namespace

// Each fault keeps its own seen count, in order of registration.
void FaultyFileSystem::FailOn(Op op, std::string pathPrefix, int nth) {
  faults_.push_back({op, std::move(pathPrefix), nth});
}

// Leaves kWrite, kClose and reading alone, so a writer opened earlier still writes and closes; the
// match is by prefix, so a folder given without its trailing backslash also catches sibling names
// that start with it.
void FaultyFileSystem::MakeReadOnly(const std::string& folder) {
  for (Op op : {Op::kCreateNewFile, Op::kOpenForAppending, Op::kCopyToNewFile, Op::kRename,
                Op::kDeleteFile, Op::kRemoveFolder, Op::kMakeFolder, Op::kRemoveTree, Op::kMoveInto}) {
    FailOn(op, folder);
  }
}

void FaultyFileSystem::Check(Op op, const std::string& path, const std::string& otherPath) {
  // The kill counter moves only while KillAtChange is set and only for changes, and the kill comes
  // before any fault is matched: with KillAtChange(2), CreateNewFile counts 1 and the first Write
  // counts 2, so the process dies before those bytes reach the file.
  if (killAtChange_ > 0 && Changes(op) && ++changes_ == killAtChange_) KillThisProcess();
  // Faults are tried in registration order, and each matching one counts the call; the first one
  // that throws ends the loop, so faults after it do not count that call.
  for (Fault& fault : faults_) {
    // A call with two paths (Rename, MoveInto) matches on either path, but the description always
    // names the first.
    const bool onPath = path.starts_with(fault.pathPrefix) ||
                        (!otherPath.empty() && otherPath.starts_with(fault.pathPrefix));
    if (fault.op != op || !onPath) continue;
    ++fault.seen;
    // With nth 2, seen goes 1 (passes), 2 (throws), then 3 and on (passes again).
    if (fault.nth == 0 || fault.seen == fault.nth) {
      throw RuntimeError(err::kPermissionDenied,
                         std::string(NameOf(op)) + " '" + path + "': injected fault");
    }
  }
}

bool FaultyFileSystem::OrdinaryFileExists(const std::string& path) {
  return real_.OrdinaryFileExists(path);
}

// The real open runs only after Check passes; if it throws, openFiles stays unchanged.
std::unique_ptr<LineReader> FaultyFileSystem::OpenForReading(const std::string& path) {
  Check(Op::kOpenForReading, path);
  return std::make_unique<FaultyReader>(*this, path, real_.OpenForReading(path));
}

std::unique_ptr<TextWriter> FaultyFileSystem::CreateNewFile(const std::string& path) {
  Check(Op::kCreateNewFile, path);
  return Wrap(real_.CreateNewFile(path), path);
}

std::unique_ptr<TextWriter> FaultyFileSystem::OpenForAppending(const std::string& path) {
  Check(Op::kOpenForAppending, path);
  return Wrap(real_.OpenForAppending(path), path);
}

std::unique_ptr<TextWriter> FaultyFileSystem::Wrap(std::unique_ptr<TextWriter> inner,
                                                   const std::string& path) {
  return std::make_unique<FaultyWriter>(*this, path, std::move(inner));
}

void FaultyFileSystem::CopyToNewFile(const std::string& from, const std::string& to) {
  // Only the target is checked, so a read-only source folder does not stop a copy out of it.
  Check(Op::kCopyToNewFile, to);
  real_.CopyToNewFile(from, to);
}

void FaultyFileSystem::CopyPermissions(const std::string& from, const std::string& to) {
  real_.CopyPermissions(from, to);
}

void FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  Check(Op::kRename, from, to);
  real_.Rename(from, to);
}

void FaultyFileSystem::RemoveFile(const std::string& path) {
  Check(Op::kDeleteFile, path);
  real_.RemoveFile(path);
}

void FaultyFileSystem::RemoveFolder(const std::string& path) {
  Check(Op::kRemoveFolder, path);
  real_.RemoveFolder(path);
}

bool FaultyFileSystem::IsSymbolicLink(const std::string& path) { return real_.IsSymbolicLink(path); }

EntryKind FaultyFileSystem::KindOf(const std::string& path) { return real_.KindOf(path); }

std::uint64_t FaultyFileSystem::FileSize(const std::string& path) { return real_.FileSize(path); }

std::vector<std::string> FaultyFileSystem::ListFolder(const std::string& folder) {
  // Listing is checked as kOpenForReading on the folder, so a kOpenForReading fault on that prefix
  // also fails the listing.
  Check(Op::kOpenForReading, folder);
  return real_.ListFolder(folder);
}

void FaultyFileSystem::MakeFolder(const std::string& path) {
  Check(Op::kMakeFolder, path);
  real_.MakeFolder(path);
}

void FaultyFileSystem::RemoveTree(const std::string& path) {
  Check(Op::kRemoveTree, path);
  real_.RemoveTree(path);
}

void FaultyFileSystem::MoveInto(const std::string& from, const std::string& to) {
  Check(Op::kMoveInto, from, to);
  real_.MoveInto(from, to);
}

std::string FaultyFileSystem::FirstObstacle(const std::string& from, const std::string& to) {
  return real_.FirstObstacle(from, to);
}

std::uint64_t FaultyFileSystem::FreeBytes(const std::string& folder) { return real_.FreeBytes(folder); }

}  // namespace pelk::test
