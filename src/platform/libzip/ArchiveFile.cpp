/*
 * Opens an archive on disk once, records its length by seeking the stream's buffer to the end, and
 * then serves reads at absolute offsets. ReadAt answers false for a range that runs past that
 * length, and throws only when a seek or read inside it fails.
 */
#include "platform/libzip/ArchiveFile.h"

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/common/NativePath.h"
#include "platform/common/Utf8Path.h"

namespace pelk {

ArchiveFile::ArchiveFile(const std::string& archivePath) : path_(archivePath) {
  const std::filesystem::path native = PathFromUtf8(NativePath(archivePath));
  std::error_code error;
  // A folder opens as a stream on some systems; it is no archive either way.
  if (!std::filesystem::is_regular_file(native, error)) {
    throw RuntimeError(err::kObjectNotSet, "Open archive '" + archivePath + "': no such file");
  }
  file_.open(native, std::ios::binary);
  if (!file_) throw RuntimeError(err::kObjectNotSet, "Open archive '" + archivePath + "': it cannot be opened");
  // A negative position means the stream cannot seek, so no length is known.
  const auto end = file_.rdbuf()->pubseekoff(0, std::ios::end, std::ios::in);
  if (end < 0) throw RuntimeError(err::kObjectNotSet, "Open archive '" + archivePath + "': it cannot be read");
  size_ = static_cast<std::uint64_t>(end);
}

bool ArchiveFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  // The test is ordered so that offset plus size is never computed and cannot overflow. For
  // example, offset 10 and size 5 in a 12-byte archive fail because 5 > 12 - 10.
  if (offset > size_ || size > size_ - offset) return false;
  if (size == 0) return true;
  std::filebuf& file = *file_.rdbuf();
  if (file.pubseekpos(static_cast<std::streamoff>(offset), std::ios::in) < 0 ||
      file.sgetn(buffer, static_cast<std::streamsize>(size)) != static_cast<std::streamsize>(size)) {
    throw RuntimeError(err::kDamagedArchive, "Read archive '" + path_ + "': the read failed at byte " +
                                                 std::to_string(offset));
  }
  return true;
}

}  // namespace pelk
