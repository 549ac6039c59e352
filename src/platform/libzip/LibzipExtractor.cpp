/*
 * Answers questions about archives through libzip: listing entries with their planned places,
 * finding the first entry that fails to read through, reading one entry's first bytes, and
 * unpacking every entry below an existing folder. Each call opens the archive read-only into an
 * OpenArchive, which discards it on every exit, throws included. Unpacking checks all entries
 * before any is written, then writes them one at a time and reports progress after each.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <zip.h>

#include "platform/ErrorNumbers.h"
#include "platform/common/NativePath.h"
#include "platform/RuntimeError.h"
#include "platform/ArchiveEntryPath.h"
#include "platform/common/Utf8Path.h"
#include "platform/libzip/ArchivePlan.h"
#include "platform/libzip/EntryWriter.h"
#include "platform/libzip/LibzipError.h"
#include "platform/libzip/LibzipExtractor.h"
#include "platform/libzip/OpenEntry.h"

namespace pelk {
namespace {

struct ArchiveCloser {
  // Opened read-only: there is nothing to save.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using OpenArchive = std::unique_ptr<zip_t, ArchiveCloser>;

OpenArchive OpenForReading(const std::string& archivePath) {
  int zipError = 0;
  zip_t* archive = zip_open(NativePath(archivePath).c_str(), ZIP_RDONLY, &zipError);
  if (archive == nullptr) throw ArchiveOpenError(archivePath, zipError);
  return OpenArchive(archive);
}

std::filesystem::path OpenTarget(const std::string& targetFolder) {
  const std::filesystem::path target = PathFromUtf8(NativePath(targetFolder));
  // A missing or unreadable path counts as no folder, so the error code is not looked at.
  std::error_code ignored;
  if (!std::filesystem::is_directory(target, ignored)) {
    throw RuntimeError(err::kObjectNotSet,
                       "Open target folder '" + targetFolder + "': not an existing folder");
  }
  return target;
}

constexpr std::size_t kReadBufferBytes = 256 * 1024;

ArchiveEntry DescribeEntry(zip_t* archive, const std::string& archivePath, zip_uint64_t index) {
  zip_stat_t st;
  zip_stat_init(&st);
  // ZIP_FL_ENC_RAW keeps the name's stored bytes, so no code page is guessed. An entry without a
  // name is reported by its index, for example #3.
  if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0) {
    throw EntryReadError(archivePath, "#" + std::to_string(index), zip_get_error(archive));
  }
  ArchiveEntry entry;
  entry.name = st.name;
  entry.relative = RelativePathInsideTarget(entry.name);
  entry.folder = NamesFolder(entry.name);
  entry.symbolicLink = IsSymbolicLink(archive, index);
  // An entry whose size is unknown is listed as 0 bytes.
  entry.size = (st.valid & ZIP_STAT_SIZE) != 0 ? st.size : 0;
  return entry;
}

// libzip checks the size and the checksum when the last byte has been read.
bool ReadsThrough(zip_t* archive, zip_uint64_t index, std::vector<char>& buffer) {
  const OpenEntry in(zip_fopen_index(archive, index, 0));
  if (!in) return false;
  for (;;) {
    // Each read reuses the caller's buffer; only whether the entry reads through matters, not its
    // bytes.
    const zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
    if (got < 0) return false;
    if (got == 0) return true;
  }
}

}  // namespace

std::vector<ArchiveEntry> LibzipExtractor::ListEntries(const std::string& archivePath) {
  const OpenArchive archive = OpenForReading(archivePath);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::vector<ArchiveEntry> entries;
  // A negative count reserves nothing, and the loop then runs zero times.
  entries.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    entries.push_back(DescribeEntry(archive.get(), archivePath, static_cast<zip_uint64_t>(index)));
  }
  return entries;
}

std::optional<std::string> LibzipExtractor::FirstDamagedEntry(const std::string& archivePath) {
  const OpenArchive archive = OpenForReading(archivePath);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::vector<char> buffer(kReadBufferBytes);
  for (zip_int64_t index = 0; index < count; ++index) {
    const auto at = static_cast<zip_uint64_t>(index);
    if (!ReadsThrough(archive.get(), at, buffer)) {
      const char* name = zip_get_name(archive.get(), at, ZIP_FL_ENC_RAW);
      // When libzip cannot give the name, the index is used instead, for example #7.
      return name != nullptr ? name : "#" + std::to_string(index);
    }
  }
  return std::nullopt;
}

std::string LibzipExtractor::ReadEntry(const std::string& archivePath, const std::string& name,
                                       std::size_t maxBytes) {
  const OpenArchive archive = OpenForReading(archivePath);
  const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), ZIP_FL_ENC_RAW);
  // A name that is not found leaves index negative; opening nothing then throws with the archive's
  // error.
  const OpenEntry in(index < 0 ? nullptr : zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!in) throw EntryReadError(archivePath, name, zip_get_error(archive.get()));
  // Room for the size the directory states, up to maxBytes, so that a long
  // entry is not copied over and over as it grows; a false size is caught by
  // libzip at the end and only costs room that is never touched.
  std::string text;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0) {
    text.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(st.size, maxBytes)));
  }
  // The buffer is never larger than maxBytes, and each read asks only for the room left, so the
  // text stops at exactly maxBytes. With maxBytes 300000, the reads ask for 262144 and then 37856
  // bytes.
  std::vector<char> buffer(std::min(maxBytes, kReadBufferBytes));
  while (text.size() < maxBytes) {
    const zip_int64_t got =
        zip_fread(in.get(), buffer.data(), std::min(buffer.size(), maxBytes - text.size()));
    if (got < 0) throw EntryReadError(archivePath, name, zip_file_get_error(in.get()));
    if (got == 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return text;
}

void LibzipExtractor::Extract(const std::string& archivePath, const std::string& targetFolder,
                              const EntryProgress& progress) {
  const OpenArchive archive = OpenForReading(archivePath);
  std::filesystem::path target = OpenTarget(targetFolder);
  // Every entry is planned before the first is written, so an unsafe name throws while the target
  // is still untouched.
  const zip_uint64_t count = CheckAllEntries(archive.get(), archivePath);
  EntryWriter writer(archive.get(), archivePath, std::move(target));
  for (zip_uint64_t index = 0; index < count; ++index) {
    writer.Write(PlanEntry(archive.get(), archivePath, index));
    // Progress counts entries done out of all of them, for example 1 of 5 after the first.
    progress(index + 1, count);
  }
}

}  // namespace pelk
