// Download, extraction and probe figures against a loopback server, side by
// side with curl and unzip on the same files in the same run. Ours and the
// tool alike run as processes of their own, started directly (no shell), so
// each pays its process start; they alternate, with turns at going first.
// Time only: the peak memory of a process started from this one, which holds
// the served package, would be this one's.
//
// net_bench [runs] sets the rounds, 9 unless given.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/modZip.h"
#include "loopback/LoopbackHttpServer.h"
#include "net/BenchPackages.h"
#include "platform/curl/CurlHttpClient.h"
#include "shell/BenchProcess.h"
#include "support/BenchTiming.h"
#include "support/TempDir.h"

namespace {

using pelk::bench::RunFigures;
using pelk::loopback::LoopbackHttpServer;
using pelk::test::TempDir;

constexpr std::uint64_t kProbeBodyBytes = std::uint64_t{1} << 30;

int DownloadOnce(const std::string& url, const std::string& target) {
  pelk::CurlHttpClient http;
  return http.DownloadToFile(url, target) == 0 ? 0 : 1;
}

int ExtractOnce(std::string archive, const std::string& target) {
  pelk::bench::NoPause noPause;
  pelk::modZip::ExtractArchive(pelk::ZipExtractor::Default(), noPause, archive, target,
                               [](std::uint64_t, std::uint64_t) {});
  return 0;
}

const std::string& Self() {
  static const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  return self;
}

// Alternates ours and the tool, each after prepare (not timed), and prints
// the comparison; or says why there is no baseline.
void Compare(const std::string& what, int runs, const std::function<void()>& prepare,
             const pelk::bench::Command& ours, const pelk::bench::Command& tool) {
  if (!pelk::bench::HaveTool(tool.program.c_str())) {
    std::printf("%s: %s missing, no baseline\n", what.c_str(), tool.program.c_str());
    return;
  }
  const auto run = [&](const pelk::bench::Command& command) {
    return [&] {
      prepare();
      return pelk::bench::RunProcess(command.program, command.arguments);
    };
  };
  const std::vector<pelk::bench::Summary> figures = pelk::bench::Alternate({run(ours), run(tool)}, runs);
  pelk::bench::PrintTimeComparison(what, figures[0], figures[1], tool.program);
}

void BenchDownload(const TempDir& work, LoopbackHttpServer& server, int runs) {
  const std::string url = pelk::bench::ServeDownloadPackage(work, server);
  const std::string target = work.Native("Pelk.zip").string();
  Compare("download 50 MB", runs, [&] { std::filesystem::remove(target); }, {Self(), {"--download", url, target}},
          {"curl", {"-s", "-f", "-o", target, url}});
}

void BenchExtraction(const TempDir& work, int runs) {
  const std::string archive = pelk::bench::MakeExtractionPackage(work).string();
  const std::string target = work.Native("unpacked").string();
  const pelk::bench::Command ours{Self(), {"--extract", archive, target}};
  const pelk::bench::Command unzip{"unzip", {"-o", "-q", archive, "-d", target}};
  Compare("extract 5,000 files, new folder", runs, [&] { pelk::bench::EmptyFolder(target); }, ours, unzip);
  Compare("extract 5,000 files, replacing", runs, [] {}, ours, unzip);
}

void BenchProbe() {
  LoopbackHttpServer server;
  const pelk::loopback::SentBytes sent = server.ServeStream("/", kProbeBodyBytes, "<html>");
  pelk::CurlHttpClient http;
  std::string first;
  const double seconds = pelk::bench::Seconds([&] { first = http.ReadFirstBytes(server.Url("/"), 40); });
  server.Stop();
  std::printf("probe of a 1 GiB body (in this process): read %zu bytes in %.4f s; server sent %llu of %llu bytes (%.3f%%)\n",
              first.size(), seconds, static_cast<unsigned long long>(*sent),
              static_cast<unsigned long long>(kProbeBodyBytes), 100.0 * static_cast<double>(*sent) / kProbeBodyBytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--download") == 0) return DownloadOnce(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "--extract") == 0) return ExtractOnce(argv[2], argv[3]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  try {
    TempDir work;
    LoopbackHttpServer server;
    std::printf("median (least-most) of %d alternating runs; ours and each tool a process of its own, started "
                "without a shell; extraction without the one-second pause\n",
                runs);
    BenchDownload(work, server, runs);
    BenchExtraction(work, runs);
    BenchProbe();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    return 1;
  }
  return 0;
}
