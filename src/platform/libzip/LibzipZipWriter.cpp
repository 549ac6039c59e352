// ZipWriter::Default(): packages written with libzip.
#include <ctime>
#include <memory>
#include <zip.h>

#include "platform/ErrorNumbers.h"
#include "platform/ZipWriter.h"
#include "platform/RuntimeError.h"
#include "platform/libzip/LibzipError.h"

namespace pelk {
namespace {

// Unix mode of a regular file with rw-r--r-- permissions; it goes into the upper 16 bits of the
// external attributes, where unzip tools read Unix modes.
constexpr zip_uint32_t kFileMode = 0100644;
// Unix mode of a directory with rwxr-xr-x permissions, stored the same way.
constexpr zip_uint32_t kFolderMode = 040755;

// 2000-01-01 00:00 in local time: libzip stores local DOS time, so this
// gives the same stored fields in every time zone.
time_t FixedTimeStamp() {
  std::tm fields{};
  // tm_year counts from 1900, so 100 is the year 2000; the zeroed tm_mon is January.
  fields.tm_year = 100;
  fields.tm_mday = 1;
  fields.tm_isdst = 0;
  // mktime reads the fields as local time, which matches the local DOS time libzip stores.
  return std::mktime(&fields);
}

RuntimeError WriteError(const std::string& zipPath, const std::string& entry, zip_t* archive) {
  return RuntimeError(err::kDamagedArchive, "Write entry '" + entry + "' of archive '" + zipPath +
                                                "': " + zip_strerror(archive));
}

// zip_discard frees the handle without writing, so an archive left behind by a throw is never
// written out.
struct Discard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::unique_ptr<zip_t, Discard> Open(const std::string& zipPath, int flags) {
  int code = 0;
  zip_t* archive = zip_open(zipPath.c_str(), flags, &code);
  if (archive == nullptr) throw ArchiveOpenError(zipPath, code);
  return std::unique_ptr<zip_t, Discard>(archive);
}

zip_int64_t AddEntry(zip_t* archive, const ArchiveInput& entry) {
  // A name ending in '/' is added as a folder entry, with no data source.
  if (!entry.name.empty() && entry.name.back() == '/') return zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
  // With freep 0, the buffer source does not copy or free the bytes, so they must stay alive until
  // zip_close; Write's entries outlive that call.
  zip_source_t* source = entry.sourcePath.empty()
                             ? zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0)
                             : zip_source_file(archive, entry.sourcePath.c_str(), 0, -1);
  if (source == nullptr) return -1;
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
  // A source that zip_file_add refused still belongs to the caller, so it is freed here; an added
  // source belongs to the archive.
  if (index < 0) zip_source_free(source);
  return index;
}

class LibzipZipWriter : public ZipWriter {
 public:
  void Write(const std::string& zipPath, const std::vector<ArchiveInput>& entries) override {
    auto archive = Open(zipPath, ZIP_CREATE | ZIP_TRUNCATE);
    const time_t stamp = FixedTimeStamp();
    for (const ArchiveInput& entry : entries) {
      const zip_int64_t index = AddEntry(archive.get(), entry);
      const bool folder = entry.name.back() == '/';
      // Every entry gets the same timestamp and a fixed mode, so the same inputs give the same
      // metadata on any machine.
      if (index < 0 || zip_file_set_mtime(archive.get(), index, stamp, 0) != 0 ||
          zip_file_set_external_attributes(archive.get(), index, 0, ZIP_OPSYS_UNIX,
                                           (folder ? kFolderMode : kFileMode) << 16) != 0) {
        throw WriteError(zipPath, entry.name, archive.get());
      }
    }
    // Only zip_close reads the sources and writes the archive.
    if (zip_close(archive.get()) != 0) throw WriteError(zipPath, "(all)", archive.get());
    // A successful zip_close has already freed the handle, so it is released here rather than
    // discarded a second time.
    archive.release();
  }
};

}  // namespace

ZipWriter& ZipWriter::Default() {
  static LibzipZipWriter archive;
  return archive;
}

}  // namespace pelk
