/*
 * Reads ZIP archives through the project's own central-directory reader, opening the archive
 * afresh on every call and walking its directory with ReadZipDirectory, whose callback returns
 * true to go on and false to stop. Listing turns each directory record into an ArchiveEntry. The
 * damage check and ReadEntry stream entry data through EntryData. Extract first runs
 * CheckAllEntries over the whole directory, then makes a second pass that plans and writes each
 * entry through one EntryWriter. No state is kept between calls.
 */
#include "platform/libzip/StreamingZipExtractor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ArchiveEntryPath.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/common/NativePath.h"
#include "platform/common/Utf8Path.h"
#include "platform/libzip/ArchiveFile.h"
#include "platform/libzip/ArchivePlan.h"
#include "platform/libzip/EntryData.h"
#include "platform/libzip/EntryWriter.h"

namespace pelk {
namespace {

// One buffer of this size is reused for every entry a pass reads.
constexpr std::size_t kReadBufferBytes = 256 * 1024;

std::filesystem::path OpenTarget(const std::string& targetFolder) {
  const std::filesystem::path target = PathFromUtf8(NativePath(targetFolder));
  std::error_code ignored;
  // The error_code overload makes a missing or unreadable path count as "not a folder" instead of
  // throwing filesystem_error.
  if (!std::filesystem::is_directory(target, ignored)) {
    throw RuntimeError(err::kObjectNotSet,
                       "Open target folder '" + targetFolder + "': not an existing folder");
  }
  return target;
}

ArchiveEntry Describe(const ZipDirectoryEntry& stated) {
  ArchiveEntry entry;
  entry.name = stated.name;
  entry.relative = RelativePathInsideTarget(entry.name);
  entry.folder = NamesFolder(entry.name);
  entry.symbolicLink = stated.symbolicLink();
  entry.size = stated.size;
  return entry;
}

// Reading through to the end checks the size and the checksum.
bool ReadsThrough(ArchiveFile& archive, const ZipDirectoryEntry& entry, std::vector<char>& buffer) {
  try {
    EntryData in(archive, archive.path(), entry);
    // Read returning 0 marks the end of the data; only err::kDamagedArchive from EntryData becomes
    // false, and any other error still propagates.
    while (in.Read(buffer.data(), buffer.size()) > 0) {
    }
    return true;
  } catch (const RuntimeError& error) {
    if (error.number() != err::kDamagedArchive) throw;
    return false;
  }
}

// The first entry named name; throws when the archive holds none.
ZipDirectoryEntry Find(ArchiveFile& archive, const std::string& name) {
  std::optional<ZipDirectoryEntry> found;
  ReadZipDirectory(archive, archive.path(), [&](const ZipDirectoryEntry& entry) {
    if (entry.name == name) found = entry;
    // Returning false once a match is found stops the walk, so later entries with the same name
    // are never looked at.
    return !found;
  });
  if (!found) {
    throw RuntimeError(err::kDamagedArchive,
                       "Read entry '" + name + "' of archive '" + archive.path() + "': no such entry");
  }
  return *found;
}

}  // namespace

void StreamingZipExtractor::VisitEntries(const std::string& archivePath, const EntryVisitor& visit) {
  ArchiveFile archive(archivePath);
  // The visitor's result is passed straight back, so the visitor decides when the walk stops.
  ReadZipDirectory(archive, archivePath, [&](const ZipDirectoryEntry& entry) { return visit(Describe(entry)); });
}

std::optional<std::string> StreamingZipExtractor::FirstDamagedEntry(const std::string& archivePath) {
  ArchiveFile archive(archivePath);
  std::vector<char> buffer(kReadBufferBytes);
  std::optional<std::string> damaged;
  ReadZipDirectory(archive, archivePath, [&](const ZipDirectoryEntry& entry) {
    // The walk stops at the first entry that fails to read through; the result stays nullopt when
    // every entry passes.
    if (!ReadsThrough(archive, entry, buffer)) damaged = entry.name;
    return !damaged;
  });
  return damaged;
}

std::string StreamingZipExtractor::ReadEntry(const std::string& archivePath, const std::string& name,
                                             std::size_t maxBytes) {
  ArchiveFile archive(archivePath);
  const ZipDirectoryEntry entry = Find(archive, name);
  EntryData in(archive, archivePath, entry);
  // Room for the size the directory states, up to maxBytes, so that a long
  // entry is not copied over and over as it grows; the data never exceeds it.
  std::string text;
  // Reserves the smaller of the stated size and maxBytes: a stated 10 MiB with maxBytes 64 KiB
  // reserves 64 KiB, so the cast cannot overflow size_t.
  text.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, maxBytes)));
  // The buffer never exceeds maxBytes; with maxBytes 0 it is empty, the loop never runs, and the
  // text comes back empty.
  std::vector<char> buffer(std::min(maxBytes, kReadBufferBytes));
  while (text.size() < maxBytes) {
    // Each read asks for at most the room left. With maxBytes 300 KiB, the first read asks for 256
    // KiB and the second for 44 KiB; a longer entry is cut at maxBytes without an error.
    const std::size_t got = in.Read(buffer.data(), std::min(buffer.size(), maxBytes - text.size()));
    if (got == 0) break;
    text.append(buffer.data(), got);
  }
  return text;
}

void StreamingZipExtractor::Extract(const std::string& archivePath, const std::string& targetFolder,
                                    const EntryProgress& progress) {
  ArchiveFile archive(archivePath);
  std::filesystem::path target = OpenTarget(targetFolder);
  // The check pass runs before any file is written, and its count becomes the total that progress
  // reports.
  const std::uint64_t count = CheckAllEntries(archive, archivePath);
  EntryWriter writer(archive, archivePath, std::move(target));
  ReadZipDirectory(archive, archivePath, [&](const ZipDirectoryEntry& entry) {
    writer.Write(entry, PlanEntry(entry, archivePath));
    // Progress is one-based: the entry at index 0 reports 1 of count.
    progress(entry.index + 1, count);
    return true;
  });
}

}  // namespace pelk
