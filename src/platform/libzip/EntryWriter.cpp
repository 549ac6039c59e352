#include "platform/libzip/EntryWriter.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include "platform/common/ErrnoError.h"
#include "platform/common/NewFile.h"
#include "platform/common/StagedFile.h"
#include "platform/common/Utf8Path.h"
#include "platform/libzip/LibzipError.h"
#include "platform/libzip/OpenEntry.h"

namespace pelk {
namespace {

constexpr std::size_t kCopyBufferBytes = 256 * 1024;

}  // namespace

EntryWriter::EntryWriter(zip_t* archive, std::string archivePath, std::filesystem::path target)
    : archive_(archive),
      archivePath_(std::move(archivePath)),
      target_(std::move(target)),
      buffer_(kCopyBufferBytes) {}

void EntryWriter::Write(const PlannedEntry& entry) {
  const std::filesystem::path place = target_ / PathFromUtf8(entry.relative);
  if (entry.folder) {
    MakeFolder(place);
  } else {
    MakeFolder(place.parent_path());
    WriteFile(entry, place);
  }
}

void EntryWriter::MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw ErrnoError("Create folder", Utf8FromPath(folder), error.default_error_condition().value());
}

void EntryWriter::WriteFile(const PlannedEntry& entry, const std::filesystem::path& file) {
  const OpenEntry in(zip_fopen_index(archive_, entry.index, 0));
  if (!in) throw EntryReadError(archivePath_, entry.name, zip_get_error(archive_));
  const std::string path = Utf8FromPath(file);
  NewFile fresh(path);
  if (fresh.error() == 0) return Fill(in.get(), entry, path, fresh);
  if (fresh.error() != EEXIST) throw ErrnoError("Create file", path, fresh.error());
  StagedFile out(path);
  if (out.error() != 0) throw ErrnoError("Create file", path, out.error());
  Fill(in.get(), entry, path, out);
}

template <typename Out>
void EntryWriter::Fill(zip_file_t* in, const PlannedEntry& entry, const std::string& path, Out& out) {
  for (;;) {
    // libzip checks the entry's checksum when the last byte has been read.
    const zip_int64_t got = zip_fread(in, buffer_.data(), buffer_.size());
    if (got < 0) throw EntryReadError(archivePath_, entry.name, zip_file_get_error(in));
    if (got == 0) break;
    if (!out.Write(buffer_.data(), static_cast<std::size_t>(got))) {
      throw ErrnoError("Write file", path, out.error());
    }
  }
  if (!out.Commit()) throw ErrnoError("Replace file", path, out.error());
}

}  // namespace pelk
