#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace pelk {

// Finishes what a launcher that was ended during its work (a kill, a power
// cut) left in app: an update that was not committed is rolled back from its
// journal, one that was is completed (see InstallationSwap). Then removes
// the staging folders, the downloaded package and its partial
// downloads, and the temporary files and backups that the start-up script
// and the loader are written through. Only names the launcher itself makes
// are touched, and a symbolic link is removed, never followed. When the
// start-up script is missing and a backup of it is left, the backup is put
// back in its place. Call it only while holding the instance lock, so that
// no running launcher's work is taken away. Best effort: what cannot be
// removed stays for the next start; never throws.
void CleanUpInterruptedRun(FileSystem& files, const std::string& app);

}  // namespace pelk
