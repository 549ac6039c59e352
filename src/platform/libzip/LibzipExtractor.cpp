#include <filesystem>
#include <memory>
#include <system_error>
#include <zip.h>

#include "platform/ErrorNumbers.h"
#include "platform/NativePath.h"
#include "platform/RuntimeError.h"
#include "platform/Utf8Path.h"
#include "platform/libzip/ArchivePlan.h"
#include "platform/libzip/EntryWriter.h"
#include "platform/libzip/LibzipError.h"
#include "platform/libzip/LibzipExtractor.h"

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
  std::error_code ignored;
  if (!std::filesystem::is_directory(target, ignored)) {
    throw RuntimeError(err::kObjectNotSet,
                       "Open target folder '" + targetFolder + "': not an existing folder");
  }
  return target;
}

}  // namespace

void LibzipExtractor::Extract(const std::string& archivePath, const std::string& targetFolder) {
  const OpenArchive archive = OpenForReading(archivePath);
  std::filesystem::path target = OpenTarget(targetFolder);
  const std::vector<PlannedEntry> plan = PlanEntries(archive.get(), archivePath);
  EntryWriter writer(archive.get(), archivePath, std::move(target));
  for (const PlannedEntry& entry : plan) writer.Write(entry);
}

}  // namespace pelk
