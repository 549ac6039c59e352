// Download, extraction and probe figures against a loopback server, side by
// side with curl and unzip on the same files in the same run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "files/modZip.h"
#include "platform/curl/CurlHttpClient.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/BenchTiming.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

namespace {

using pelk::loopback::LoopbackHttpServer;
using pelk::test::TempDir;

constexpr int kRuns = 3;
constexpr std::size_t kPackageBytes = 50u * 1024 * 1024;
constexpr int kPackageFiles = 5000;
constexpr std::uint64_t kProbeBodyBytes = std::uint64_t{1} << 30;

using pelk::bench::HaveTool;
using pelk::bench::NoPause;
using pelk::bench::PrintPair;
using pelk::bench::RandomBytes;
using pelk::bench::Run;
using pelk::bench::Seconds;

double BestOf(const std::function<void()>& prepare, const std::function<void()>& work) {
  return pelk::bench::BestOf(kRuns, prepare, work);
}

void BenchDownload(const TempDir& work, LoopbackHttpServer& server) {
  work.Write("served/Pelk.zip", RandomBytes(kPackageBytes, 1));
  server.ServeFolder("/vault/", work.Native("served"));
  const std::string url = server.Url("/vault/Pelk.zip");
  const std::filesystem::path target = work.Native("Pelk.zip");
  const auto removeTarget = [&] { std::filesystem::remove(target); };

  pelk::CurlHttpClient http;
  const double ours = BestOf(removeTarget, [&] {
    if (http.DownloadToFile(url, target.string()) != 0) std::printf("  download failed\n");
  });
  if (!HaveTool("curl")) {
    std::printf("%-34s launcher %7.3f s   (curl missing: no baseline)\n", "download 50 MB", ours);
    return;
  }
  const double theirs = BestOf(removeTarget, [&] { Run("curl -s -o '" + target.string() + "' '" + url + "'"); });
  PrintPair("download 50 MB", ours, "curl", theirs);
}

void BenchExtraction(const TempDir& work) {
  std::vector<pelk::test::ZipEntry> entries;
  for (int i = 0; i < kPackageFiles; ++i) {
    const std::string name = "Pelk/group" + std::to_string(i % 50) + "/file" + std::to_string(i) + ".lsp";
    entries.push_back(pelk::test::File(name, "(defun f" + std::to_string(i) + " () " +
                                                 std::string(static_cast<std::size_t>(500 + i % 3000), ';') + ")"));
  }
  pelk::test::MakeZip(work.Native("package.zip"), entries);
  const std::filesystem::path target = work.Native("unpacked");
  const auto freshTarget = [&] {
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
  };

  NoPause noPause;
  const auto ours = [&] {
    std::string archive = work.Native("package.zip").string();
    pelk::modZip::ExtractArchive(pelk::ZipExtractor::Default(), noPause, archive, target.string(),
                                 [](std::uint64_t, std::uint64_t) {});
  };
  const auto theirs = [&] {
    Run("unzip -o -q '" + work.Native("package.zip").string() + "' -d '" + target.string() + "'");
  };
  const auto keepTarget = [] {};
  if (!HaveTool("unzip")) {
    std::printf("%-34s launcher %7.3f s   (unzip missing: no baseline)\n", "extract 5,000 files",
                BestOf(freshTarget, ours));
    return;
  }
  PrintPair("extract 5,000 files, new folder", BestOf(freshTarget, ours), "unzip", BestOf(freshTarget, theirs));
  PrintPair("extract 5,000 files, replacing", BestOf(keepTarget, ours), "unzip", BestOf(keepTarget, theirs));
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
