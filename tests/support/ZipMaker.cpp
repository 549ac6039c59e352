/*
 * Builds ZIP archives for tests with libzip, adding each entry as a file, a folder or a Unix
 * symbolic link in the given order. Any libzip refusal becomes a std::runtime_error that carries
 * libzip's message. MakeZip opens the archive, adds the entries, and only zip_close writes it.
 * When anything throws, the archive is discarded, so nothing half-written stays open.
 */
#include "support/ZipMaker.h"

#include <stdexcept>
#include <zip.h>

#include "platform/common/Utf8Path.h"

namespace pelk::test {
namespace {

// ZIP_FL_ENC_RAW puts the name's bytes in as they are, without the UTF-8 flag.
zip_flags_t NameFlags(const ZipEntry& entry) { return entry.unflagged ? ZIP_FL_ENC_RAW : ZIP_FL_ENC_UTF_8; }

void Check(bool ok, zip_t* archive, const std::string& what) {
  if (!ok) throw std::runtime_error("ZipMaker: " + what + ": " + zip_strerror(archive));
}

zip_int64_t AddBytes(zip_t* archive, const ZipEntry& entry) {
  // With a last argument of 0 libzip neither copies nor frees the buffer, so entry.content must
  // stay alive until zip_close, which MakeZip's entries reference ensures.
  zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
  Check(source != nullptr, archive, "buffer for " + entry.name);
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, NameFlags(entry));
  // zip_file_add takes over the source only when it succeeds; on failure the source must be freed
  // here.
  if (index < 0) zip_source_free(source);
  Check(index >= 0, archive, "add " + entry.name);
  return index;
}

void AddEntry(zip_t* archive, const ZipEntry& entry) {
  if (entry.kind == ZipEntry::Kind::Folder) {
    Check(zip_dir_add(archive, entry.name.c_str(), NameFlags(entry)) >= 0, archive, "add " + entry.name);
    return;
  }
  const zip_int64_t index = AddBytes(archive, entry);
  const auto at = static_cast<zip_uint64_t>(index);
  if (entry.stored) Check(zip_set_file_compression(archive, at, ZIP_CM_STORE, 0) == 0, archive, "store");
  // A link is stored as a file whose bytes are its target; the mode placed in the upper 16 bits of
  // the external attributes marks it as a link.
  if (entry.kind == ZipEntry::Kind::SymbolicLink) {
    // A Unix link's mode, as the archiving system records it.
    const zip_uint32_t mode = 0120000 | 0777;
    Check(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, mode << 16) == 0, archive,
          "mark " + entry.name + " as a link");
  }
}

}  // namespace

ZipEntry File(std::string name, std::string content) {
  return {std::move(name), std::move(content), ZipEntry::Kind::File, false};
}
ZipEntry StoredFile(std::string name, std::string content) {
  return {std::move(name), std::move(content), ZipEntry::Kind::File, true};
}
ZipEntry Folder(std::string name) { return {std::move(name), {}, ZipEntry::Kind::Folder, false}; }
ZipEntry SymbolicLink(std::string name, std::string target) {
  return {std::move(name), std::move(target), ZipEntry::Kind::SymbolicLink, false};
}
ZipEntry Unflagged(ZipEntry entry) {
  entry.unflagged = true;
  return entry;
}

void MakeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
  std::filesystem::create_directories(file.parent_path());
  int error = 0;
  zip_t* archive = zip_open(Utf8FromPath(file).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("ZipMaker: cannot create " + file.string());
  try {
    for (const ZipEntry& entry : entries) AddEntry(archive, entry);
  } catch (...) {
    zip_discard(archive);
    throw;
  }
  if (zip_close(archive) != 0) {
    const std::string why = zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error("ZipMaker: write " + file.string() + ": " + why);
  }
}

}  // namespace pelk::test
