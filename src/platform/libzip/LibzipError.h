#pragma once

#include <string>
#include <zip.h>

#include "platform/RuntimeError.h"

namespace pelk {

// The one place where libzip's errors become RuntimeErrors.

// The archive could not be opened: it is missing, unreadable or no ZIP
// archive. Number err::kObjectNotSet, as for any archive that cannot be
// opened; the description names the archive and libzip's reason.
RuntimeError ArchiveOpenError(const std::string& archivePath, int zipErrorCode);

// An entry could not be read: damaged data, a failed checksum, an unsupported
// method. Number err::kDamagedArchive; names the entry and the archive.
RuntimeError EntryReadError(const std::string& archivePath, const std::string& entryName,
                            zip_error_t* error);

}  // namespace pelk
