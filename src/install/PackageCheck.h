#pragma once

#include <cstdint>
#include <string>

#include "install/OfferedRevision.h"
#include "platform/ZipExtractor.h"

namespace pelk {

// What is wrong with a package, in a sentence for the user that names the
// failing entry; empty when nothing is.
struct PackageVerdict {
  std::string problem;
  bool sound() const { return problem.empty(); }
};

// Checks the package at archivePath before anything of an installation is
// touched, and writes nothing. The package is sound when it opens as a ZIP
// archive; every entry's name, as the archive stores it, is valid UTF-8, and
// no entry is a symbolic link, lands outside the target folder, names no
// file or stands twice; no entry and no line of its file list Pelk/files
// names a file that is not the add-on's (see ProtectedFiles.h), and every
// line of the list names an entry of the package (see FileListCheck.h); it
// holds the files Pelk/revision, whose first line converts to a revision as
// the start-up reads it and is the revision offered (see OfferedRevision.h),
// and Pelk/Pelk.lsp; its unpacked size, with a margin, fits into freeBytes;
// and every entry's data reads back intact against its recorded size and
// checksum. The first check that fails gives the verdict. Never throws.
PackageVerdict CheckPackage(ZipExtractor& zip, const std::string& archivePath, std::uint64_t freeBytes,
                            const RevisionOffer& offer);

}  // namespace pelk
