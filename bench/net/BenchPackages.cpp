/*
 * Makes the inputs the network benchmarks share: a served package of random bytes for download, a
 * zip of many small LISP files for extraction, and the curl and unzip command lines that serve as
 * baselines.
 */
#include "net/BenchPackages.h"

#include <cstddef>
#include <vector>

#include "support/BenchTiming.h"
#include "support/ZipMaker.h"

namespace pelk::bench {
namespace {

// This is 52,428,800 bytes, 50 MiB.
constexpr std::size_t kPackageBytes = 50u * 1024 * 1024;
constexpr int kPackageFiles = 5000;

}  // namespace

std::string ServeDownloadPackage(const test::TempDir& work, loopback::LoopbackHttpServer& server) {
  work.Write("served/Pelk.zip", RandomBytes(kPackageBytes, 1));
  // The folder is served under /vault/, so served/Pelk.zip is reached at /vault/Pelk.zip.
  server.ServeFolder("/vault/", work.Native("served"));
  return server.Url("/vault/Pelk.zip");
}

std::filesystem::path MakeExtractionPackage(const test::TempDir& work) {
  std::vector<test::ZipEntry> entries;
  for (int i = 0; i < kPackageFiles; ++i) {
    // i % 50 puts 100 of the 5,000 files in each of the 50 folders.
    const std::string name = "Pelk/group" + std::to_string(i % 50) + "/file" + std::to_string(i) + ".lsp";
    // Bodies carry 500 + i % 3000 semicolons: file 0 has 500, file 2999 has 3499 and file 3000
    // returns to 500.
    entries.push_back(test::File(name, "(defun f" + std::to_string(i) + " () " +
                                           std::string(static_cast<std::size_t>(500 + i % 3000), ';') + ")"));
  }
  const std::filesystem::path archive = work.Native("package.zip");
  test::MakeZip(archive, entries);
  return archive;
}

// The single quotes keep each path or address one shell word.
std::string CurlCommand(const std::string& url, const std::filesystem::path& target) {
  return "curl -s -o '" + target.string() + "' '" + url + "'";
}

// -o overwrites existing files without asking, and -q keeps unzip's listing out of the output.
std::string UnzipCommand(const std::filesystem::path& archive, const std::filesystem::path& target) {
  return "unzip -o -q '" + archive.string() + "' -d '" + target.string() + "'";
}

}  // namespace pelk::bench
