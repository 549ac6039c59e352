#pragma once

#include <string>
#include <zip.h>

namespace pelk {

struct PlannedEntry {
  zip_uint64_t index = 0;
  std::string name;      // the bytes the archive stores
  std::string relative;  // inside the target, "/" between parts; empty for the target itself
  bool folder = false;
};

// True when the entry at index is stored as a symbolic link.
bool IsSymbolicLink(zip_t* archive, zip_uint64_t index);

// Where the entry at index lands, by the name's bytes as the archive stores
// them (no code page is guessed). Throws RuntimeError err::kUnsafeArchive
// naming the archive and the entry when the entry's name is not valid UTF-8,
// or the entry would land outside the target (see ArchiveEntryPath.h), names
// no file, or is a symbolic link; and the error of LibzipError.h when the
// archive's directory cannot be read.
PlannedEntry PlanEntry(zip_t* archive, const std::string& archivePath, zip_uint64_t index);

// Plans every entry of the archive, before anything is written, and returns
// how many there are; throws as PlanEntry. Nothing is kept: an archive of
// many entries is planned again one entry at a time as it is written.
zip_uint64_t CheckAllEntries(zip_t* archive, const std::string& archivePath);

}  // namespace pelk
