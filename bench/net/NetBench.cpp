// Download, extraction and probe figures against a loopback server, side by
// side with curl and unzip on the same files in the same run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "files/modZip.h"
#include "loopback/LoopbackHttpServer.h"
#include "net/BenchPackages.h"
#include "platform/curl/CurlHttpClient.h"
#include "support/BenchTiming.h"
#include "support/TempDir.h"

namespace {

using pelk::loopback::LoopbackHttpServer;
using pelk::test::TempDir;

constexpr int kRuns = 3;
constexpr std::uint64_t kProbeBodyBytes = std::uint64_t{1} << 30;

using pelk::bench::NoPause;
using pelk::bench::PrintAgainstTool;
using pelk::bench::Run;
using pelk::bench::Seconds;

double BestOf(const std::function<void()>& prepare, const std::function<void()>& work) {
  return pelk::bench::BestOf(kRuns, prepare, work);
}

void BenchDownload(const TempDir& work, LoopbackHttpServer& server) {
  const std::string url = pelk::bench::ServeDownloadPackage(work, server);
  const std::filesystem::path target = work.Native("Pelk.zip");
  const auto removeTarget = [&] { std::filesystem::remove(target); };

  pelk::CurlHttpClient http;
  const double ours = BestOf(removeTarget, [&] {
    if (http.DownloadToFile(url, target.string()) != 0) std::printf("  download failed\n");
  });
  PrintAgainstTool("download 50 MB", ours, "curl",
                   [&] { return BestOf(removeTarget, [&] { Run(pelk::bench::CurlCommand(url, target)); }); });
}

void BenchExtraction(const TempDir& work) {
  const std::filesystem::path archive = pelk::bench::MakeExtractionPackage(work);
  const std::filesystem::path target = work.Native("unpacked");
  const auto freshTarget = [&] { pelk::bench::EmptyFolder(target); };

  NoPause noPause;
  const auto ours = [&] {
    std::string archivePath = archive.string();
    pelk::modZip::ExtractArchive(pelk::ZipExtractor::Default(), noPause, archivePath, target.string(),
                                 [](std::uint64_t, std::uint64_t) {});
  };
  const auto theirs = [&] { Run(pelk::bench::UnzipCommand(archive, target)); };
  const auto keepTarget = [] {};
  PrintAgainstTool("extract 5,000 files, new folder", BestOf(freshTarget, ours), "unzip",
                   [&] { return BestOf(freshTarget, theirs); });
  PrintAgainstTool("extract 5,000 files, replacing", BestOf(keepTarget, ours), "unzip",
                   [&] { return BestOf(keepTarget, theirs); });
}

void BenchProbe() {
  LoopbackHttpServer server;
  const pelk::loopback::SentBytes sent = server.ServeStream("/", kProbeBodyBytes, "<html>");
  pelk::CurlHttpClient http;
  std::string first;
  const double seconds = Seconds([&] { first = http.ReadFirstBytes(server.Url("/"), 40); });
  server.Stop();
  std::printf("probe of a 1 GiB body                read %zu bytes in %.4f s; server sent %llu of %llu bytes (%.3f%%)\n",
              first.size(), seconds, static_cast<unsigned long long>(*sent),
              static_cast<unsigned long long>(kProbeBodyBytes), 100.0 * static_cast<double>(*sent) / kProbeBodyBytes);
}

}  // namespace

int main() {
  TempDir work;
  LoopbackHttpServer server;
  std::printf("best of %d runs each; extraction without the one-second pause\n", kRuns);
  BenchDownload(work, server);
  BenchExtraction(work);
  BenchProbe();
  return 0;
}
