#pragma once

#include <string>
#include <zip.h>

#include "platform/RuntimeError.h"

namespace pelk {

// The one place where libzip's errors become RuntimeErrors; libzip writes
// archives, the extractor reads them without it.

// The archive could not be opened: it is missing, unreadable or no ZIP
// archive. Number err::kObjectNotSet, as for any archive that cannot be
// opened; the description names the archive and libzip's reason.
RuntimeError ArchiveOpenError(const std::string& archivePath, int zipErrorCode);

}  // namespace pelk
