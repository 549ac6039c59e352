#include "install/PackageCheck.h"

#include <optional>
#include <utility>

#include "core/Revision.h"
#include "files/ProtectedFiles.h"
#include "files/WindowsNames.h"
#include "install/FileListCheck.h"
#include "platform/LauncherFiles.h"
#include "platform/RuntimeError.h"
#include "platform/Utf8Text.h"

namespace pelk {
namespace {

const char kRevisionEntry[] = "Pelk/revision";
const char kLoaderEntry[] = "Pelk/Pelk.lsp";
const char kFileListEntry[] = "Pelk/files";

// Room left for the folders, the file system's blocks and the staged copy of
// what the package replaces.
constexpr std::uint64_t kMarginBytes = 16ull << 20;
constexpr std::uint64_t kMegabyte = 1ull << 20;
// A revision file is one short line; a file list of 50,000 entries is a few
// megabytes. Anything beyond these is not read.
constexpr std::size_t kRevisionReadBytes = 4096;
constexpr std::size_t kFileListReadBytes = 64u << 20;

PackageVerdict Damaged(const std::string& what) { return {"The downloaded package is damaged: " + what}; }
PackageVerdict Unsafe(const std::string& what) { return {"The downloaded package is unsafe: " + what}; }
PackageVerdict Incomplete(const std::string& entry) {
  return {"The downloaded package is incomplete: it holds no " + entry + "."};
}
PackageVerdict NotTheAddons(const std::string& name) {
  return {"The downloaded package would replace " + name + ", which is not part of Pelk."};
}

// What the pass over the directory keeps: the names, not the entries, and
// copies of the entries it reads later.
struct Directory {
  PackageNames names;
  std::optional<ArchiveEntry> revision;
  std::optional<ArchiveEntry> loader;
  std::optional<ArchiveEntry> fileList;
  std::uint64_t unpackedBytes = 0;
};

PackageVerdict CheckEntry(const ArchiveEntry& entry, PackageNames& names) {
  // Read in another code page, such a name would be written as one that the
  // file list and these checks never saw.
  if (!IsValidUtf8(entry.name)) return Unsafe(PrintableUtf8(entry.name) + " has a name that is not valid UTF-8.");
  if (entry.symbolicLink) return Unsafe(entry.name + " is a symbolic link.");
  if (!entry.relative) return Unsafe(entry.name + " lies outside the AutoCAD folder.");
  if (entry.relative->empty()) {
    return entry.folder ? PackageVerdict{} : Unsafe(entry.name + " names no file.");
  }
  // Windows would write such a name as another: "acad.lsp:x" is a stream of
  // acad.lsp, "acad.exe." is acad.exe, a short name the file it stands for.
  if (const auto why = WhyWindowsRefusesPath(*entry.relative)) return Unsafe(entry.name + ": " + *why + ".");
  if (IsProtectedFile(*entry.relative)) return NotTheAddons(entry.name);
  if (!AddNames(names, entry)) return Damaged(entry.name + " appears twice.");
  return {};
}

void NoteRequired(Directory& directory, const ArchiveEntry& entry) {
  if (entry.folder || !entry.relative) return;
  if (SameFileName(*entry.relative, kRevisionEntry)) directory.revision = entry;
  if (SameFileName(*entry.relative, kLoaderEntry)) directory.loader = entry;
  if (SameFileName(*entry.relative, kFileListEntry)) directory.fileList = entry;
}

// One pass over the directory, which stops at the first entry that fails.
PackageVerdict CheckEntries(ZipExtractor& zip, const std::string& archivePath, Directory& directory) {
  PackageVerdict verdict;
  zip.VisitEntries(archivePath, [&](const ArchiveEntry& entry) {
    verdict = CheckEntry(entry, directory.names);
    if (!verdict.sound()) return false;
    NoteRequired(directory, entry);
    directory.unpackedBytes += entry.size;
    return true;
  });
  if (!verdict.sound()) return verdict;
  if (!directory.revision) return Incomplete(kRevisionEntry);
  if (!directory.loader) return Incomplete(kLoaderEntry);
  return {};
}

PackageVerdict CheckSpace(const Directory& directory, std::uint64_t freeBytes) {
  const std::uint64_t needed = directory.unpackedBytes + directory.unpackedBytes / 8 + kMarginBytes;
  if (needed <= freeBytes) return {};
  return {"The downloaded package needs " + std::to_string((needed + kMegabyte - 1) / kMegabyte) +
          " MB on the disk, but only " + std::to_string(freeBytes / kMegabyte) + " MB are free."};
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\r')); }

PackageVerdict CheckRevision(ZipExtractor& zip, const std::string& archivePath, const ArchiveEntry& revision,
                             const RevisionOffer& offer) {
  const std::string text = zip.ReadEntry(archivePath, revision.name, kRevisionReadBytes);
  const std::string_view line = FirstLine(text);
  const PackageVerdict invalid = Damaged(revision.name + " holds no valid revision number.");
  if (line.size() == text.size() && revision.size > text.size()) return invalid;
  std::int32_t packaged = 0;
  try {
    packaged = ConvertRevision(line);
  } catch (const RuntimeError&) {
    return invalid;
  }
  return {WhyNotTheOfferedRevision(packaged, offer)};
}

PackageVerdict CheckFileList(ZipExtractor& zip, const std::string& archivePath, const ArchiveEntry& fileList,
                             const PackageNames& names) {
  if (fileList.size > kFileListReadBytes) return Damaged(fileList.name + " is too long.");
  return {FileListProblem(zip.ReadEntry(archivePath, fileList.name, kFileListReadBytes), names)};
}

// Each check here opens the archive again.
PackageVerdict CheckContent(ZipExtractor& zip, const std::string& archivePath, const Directory& directory,
                            const RevisionOffer& offer) {
  if (const auto damaged = zip.FirstDamagedEntry(archivePath)) return Damaged(*damaged + " fails its check.");
  if (PackageVerdict verdict = CheckRevision(zip, archivePath, *directory.revision, offer); !verdict.sound()) {
    return verdict;
  }
  if (directory.fileList) return CheckFileList(zip, archivePath, *directory.fileList, directory.names);
  return {};
}

}  // namespace

PackageVerdict CheckPackage(ZipExtractor& zip, const std::string& archivePath, std::uint64_t freeBytes,
                            const RevisionOffer& offer) {
  Directory directory;
  try {
    if (PackageVerdict verdict = CheckEntries(zip, archivePath, directory); !verdict.sound()) return verdict;
  } catch (const RuntimeError&) {
    return Damaged("it is no ZIP archive that can be opened.");
  }
  if (PackageVerdict verdict = CheckSpace(directory, freeBytes); !verdict.sound()) return verdict;
  try {
    return CheckContent(zip, archivePath, directory, offer);
  } catch (const RuntimeError& error) {
    return Damaged(error.description());
  }
}

}  // namespace pelk
