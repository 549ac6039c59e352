#pragma once

#include <filesystem>
#include <string>

#include "loopback/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace pelk::bench {

// Serves a 50 MB package of bytes that do not compress from work's "served"
// folder and returns its address.
std::string ServeDownloadPackage(const test::TempDir& work, loopback::LoopbackHttpServer& server);

// Writes work's "package.zip", 5,000 small LISP files in 50 folders as an
// add-on holds them, and returns its path.
std::filesystem::path MakeExtractionPackage(const test::TempDir& work);

// The baselines' command lines: curl storing url at target, and unzip
// unpacking archive into target over what is there.
std::string CurlCommand(const std::string& url, const std::filesystem::path& target);
std::string UnzipCommand(const std::filesystem::path& archive, const std::filesystem::path& target);

}  // namespace pelk::bench
