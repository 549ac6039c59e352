#include "platform/libzip/ArchivePlan.h"

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/ArchiveEntryPath.h"
#include "platform/Utf8Text.h"
#include "platform/libzip/LibzipError.h"

namespace pelk {
namespace {

RuntimeError UnsafeEntry(const std::string& archivePath, const std::string& name, const char* why) {
  return RuntimeError(err::kUnsafeArchive,
                      "Unpack archive '" + archivePath + "': entry '" + name + "' " + why);
}

}  // namespace

PlannedEntry PlanEntry(zip_t* archive, const std::string& archivePath, zip_uint64_t index) {
  const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
  if (name == nullptr) {
    throw EntryReadError(archivePath, "#" + std::to_string(index), zip_get_error(archive));
  }
  if (!IsValidUtf8(name)) throw UnsafeEntry(archivePath, PrintableUtf8(name), "has a name that is not valid UTF-8");
  if (IsSymbolicLink(archive, index)) throw UnsafeEntry(archivePath, name, "is a symbolic link");
  std::optional<std::string> relative = RelativePathInsideTarget(name);
  if (!relative) throw UnsafeEntry(archivePath, name, "lies outside the target folder");
  const bool folder = NamesFolder(name);
  if (relative->empty() && !folder) throw UnsafeEntry(archivePath, name, "names no file");
  return PlannedEntry{index, name, std::move(*relative), folder};
}

// Unix modes sit in the upper half of the external attributes, for archives
// made on Unix and on macOS alike. The file type bits are those of the
// archiving system, spelled out because Windows headers have no S_IFLNK.
constexpr zip_uint32_t kUnixFileTypeMask = 0170000;
constexpr zip_uint32_t kUnixSymbolicLink = 0120000;

bool IsSymbolicLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if (system != ZIP_OPSYS_UNIX && system != ZIP_OPSYS_OS_X) return false;
  return ((attributes >> 16) & kUnixFileTypeMask) == kUnixSymbolicLink;
}

zip_uint64_t CheckAllEntries(zip_t* archive, const std::string& archivePath) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) PlanEntry(archive, archivePath, static_cast<zip_uint64_t>(index));
  return count > 0 ? static_cast<zip_uint64_t>(count) : 0;
}

}  // namespace pelk
