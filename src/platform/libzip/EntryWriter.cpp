/*
 * Places checked entries below the target folder. Folder entries and the parents of files are
 * created with create_directories. Each file's data is streamed through EntryData in a fixed
 * buffer into an output that is committed only after the final read has passed its checks. A file
 * is first created fresh, and only when one exists already is it replaced through a staged file.
 */
#include "platform/libzip/EntryWriter.h"

#include <cerrno>
#include <system_error>

#include "platform/common/ErrnoError.h"
#include "platform/common/NewFile.h"
#include "platform/common/StagedFile.h"
#include "platform/common/Utf8Path.h"
#include "platform/libzip/EntryData.h"

namespace pelk {
namespace {

constexpr std::size_t kCopyBufferBytes = 256 * 1024;

}  // namespace

EntryWriter::EntryWriter(ArchiveBytes& bytes, std::string archivePath, std::filesystem::path target)
    : bytes_(bytes),
      archivePath_(std::move(archivePath)),
      target_(std::move(target)),
      buffer_(kCopyBufferBytes) {}

void EntryWriter::Write(const ZipDirectoryEntry& entry, const PlannedEntry& plan) {
  const std::filesystem::path place = target_ / PathFromUtf8(plan.relative);
  if (plan.folder) {
    MakeFolder(place);
  } else {
    MakeFolder(place.parent_path());
    WriteFile(entry, place);
  }
}

void EntryWriter::MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // create_directories reports no error for folders that already exist, which is how entries merge
  // into existing folders.
  if (error) throw ErrnoError("Create folder", Utf8FromPath(folder), error.default_error_condition().value());
}

void EntryWriter::WriteFile(const ZipDirectoryEntry& entry, const std::filesystem::path& file) {
  const std::string path = Utf8FromPath(file);
  NewFile fresh(path);
  if (fresh.error() == 0) return Fill(entry, path, fresh);
  // Only an existing file (EEXIST) falls back to the staged replacement; any other error ends the
  // entry.
  if (fresh.error() != EEXIST) throw ErrnoError("Create file", path, fresh.error());
  StagedFile out(path);
  if (out.error() != 0) throw ErrnoError("Create file", path, out.error());
  Fill(entry, path, out);
}

template <typename Out>
void EntryWriter::Fill(const ZipDirectoryEntry& entry, const std::string& path, Out& out) {
  EntryData in(bytes_, archivePath_, entry);
  // The last read, which returns nothing, checks the size and the checksum.
  while (const std::size_t got = in.Read(buffer_.data(), buffer_.size())) {
    if (!out.Write(buffer_.data(), got)) throw ErrnoError("Write file", path, out.error());
  }
  if (!out.Commit()) throw ErrnoError("Replace file", path, out.error());
}

}  // namespace pelk
