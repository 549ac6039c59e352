/*
 * Turns a directory entry's stored name into its place inside the target. It rejects names that
 * are not UTF-8, symbolic links, names that resolve outside the target, and names that resolve to
 * the target itself without being a folder. CheckAllEntries runs this over the whole directory
 * only for its throws and its count.
 */
#include "platform/libzip/ArchivePlan.h"

#include "platform/ArchiveEntryPath.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/Utf8Text.h"

namespace pelk {
namespace {

RuntimeError UnsafeEntry(const std::string& archivePath, const std::string& name, const char* why) {
  return RuntimeError(err::kUnsafeArchive,
                      "Unpack archive '" + archivePath + "': entry '" + name + "' " + why);
}

}  // namespace

PlannedEntry PlanEntry(const ZipDirectoryEntry& entry, const std::string& archivePath) {
  const std::string& name = entry.name;
  // The raw name cannot go into the message as it is, so its printable form is used instead.
  if (!IsValidUtf8(name)) throw UnsafeEntry(archivePath, PrintableUtf8(name), "has a name that is not valid UTF-8");
  if (entry.symbolicLink()) throw UnsafeEntry(archivePath, name, "is a symbolic link");
  std::optional<std::string> relative = RelativePathInsideTarget(name);
  if (!relative) throw UnsafeEntry(archivePath, name, "lies outside the target folder");
  const bool folder = NamesFolder(name);
  if (relative->empty() && !folder) throw UnsafeEntry(archivePath, name, "names no file");
  return PlannedEntry{std::move(*relative), folder};
}

std::uint64_t CheckAllEntries(ArchiveBytes& bytes, const std::string& archivePath) {
  std::uint64_t count = 0;
  ReadZipDirectory(bytes, archivePath, [&](const ZipDirectoryEntry& entry) {
    // The plan is dropped; only the throw and the count matter here.
    PlanEntry(entry, archivePath);
    ++count;
    return true;
  });
  return count;
}

}  // namespace pelk
