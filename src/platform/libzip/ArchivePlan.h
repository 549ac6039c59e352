#pragma once

#include <cstdint>
#include <string>

#include "platform/common/ZipDirectory.h"

namespace pelk {

struct PlannedEntry {
  std::string relative;  // inside the target, "/" between parts; empty for the target itself
  bool folder = false;
};

// Where entry lands, by the name's bytes as the archive stores them (no code
// page is guessed). Throws RuntimeError err::kUnsafeArchive naming the
// archive and the entry when the entry's name is not valid UTF-8, or the
// entry would land outside the target (see ArchiveEntryPath.h), names no
// file, or is a symbolic link.
PlannedEntry PlanEntry(const ZipDirectoryEntry& entry, const std::string& archivePath);

// Plans every entry of the archive, before anything is written, and returns
// how many there are; throws as PlanEntry and ReadZipDirectory. Nothing is
// kept: an archive of many entries is planned again one entry at a time as it
// is written.
std::uint64_t CheckAllEntries(ArchiveBytes& bytes, const std::string& archivePath);

}  // namespace pelk
