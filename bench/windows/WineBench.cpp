// The Windows layer under Wine next to the Linux tools on the same files in
// the same run: the download from a loopback server against curl, the
// extraction against unzip, and the process query against Wine's own wmic.
// Ours and the tool take turns; the download and the extraction are timed
// inside the Windows program, so that Wine's start-up is left out, and the
// tools as processes of their own. Wine is not Windows: the ratios tell how
// the Windows code fares under Wine.
//   wine_bench <windows_layer_times.exe> [rounds]
// Runs wine from the PATH, in the Wine prefix the environment names.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "loopback/LoopbackHttpServer.h"
#include "net/BenchPackages.h"
#include "shell/BenchProcess.h"
#include "support/BenchTiming.h"
#include "support/TempDir.h"

namespace {

using pelk::bench::RunFigures;
using pelk::bench::Summary;
using pelk::bench::Timed;
using pelk::loopback::LoopbackHttpServer;
using pelk::test::TempDir;

constexpr int kQueriesInProcess = 1000;
// A name no process has, so that each query walks the whole table.
const char* const kAbsentImage = "no-such-acad.exe";

// Wine shows the Linux root as drive Z:.
std::string WindowsPath(const std::filesystem::path& path) {
  std::string text = "Z:" + path.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

std::string Quoted(const std::string& word) { return "'" + word + "'"; }

// Runs the Windows program under Wine and returns the figure it prints.
double WindowsFigure(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command = "wine " + Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  FILE* output = ::popen(command.c_str(), "r");
  if (output == nullptr) throw std::runtime_error("cannot start " + command);
  double figure = 0;
  const bool read = std::fscanf(output, "%lf", &figure) == 1;
  if (::pclose(output) != 0 || !read) throw std::runtime_error("failed: " + command);
  return figure;
}

void BenchDownload(const std::string& program, const TempDir& work, LoopbackHttpServer& server, int runs) {
  const std::string url = pelk::bench::ServeDownloadPackage(work, server);
  const std::filesystem::path target = work.Native("Pelk.zip");
  const auto fresh = [&] { std::filesystem::remove(target); };
  const std::vector<Summary> figures = pelk::bench::Alternate(
      {[&] {
         fresh();
         return RunFigures{WindowsFigure(program, {"download", url, WindowsPath(target)}), 0};
       },
       [&] { return Timed(fresh, [&] { pelk::bench::Run(pelk::bench::CurlCommand(url, target)); }); }},
      runs);
  pelk::bench::PrintTimeComparison("download 50 MB", figures[0], figures[1], "curl");
}

void BenchExtraction(const std::string& program, const TempDir& work, int runs) {
  const std::filesystem::path archive = pelk::bench::MakeExtractionPackage(work);
  const std::filesystem::path target = work.Native("unpacked");
  const auto ours = [&] {
    return RunFigures{WindowsFigure(program, {"extract", WindowsPath(archive), WindowsPath(target)}), 0};
  };
  const auto theirs = [&] { pelk::bench::Run(pelk::bench::UnzipCommand(archive, target)); };
  const auto empty = [&] { pelk::bench::EmptyFolder(target); };
  const std::vector<Summary> intoNew = pelk::bench::Alternate(
      {[&] {
         empty();
         return ours();
       },
       [&] { return Timed(empty, theirs); }},
      runs);
  pelk::bench::PrintTimeComparison("extract 5,000 files, new folder", intoNew[0], intoNew[1], "unzip");
  const std::vector<Summary> replacing = pelk::bench::Alternate({ours, [&] { return Timed([] {}, theirs); }}, runs);
  pelk::bench::PrintTimeComparison("extract 5,000 files, replacing", replacing[0], replacing[1], "unzip");
}

// Wine 8's tasklist.exe is a stub that lists nothing; wmic reads the same
// table through WMI. Both runs are mostly Wine starting a process, and wmic
// starts WMI besides. Peak memory is left out: it comes out the same for
// both, that of Wine's own start-up.
void BenchProcessQuery(const std::string& program, int runs) {
  const double each = WindowsFigure(program, {"query", kAbsentImage, std::to_string(kQueriesInProcess)});
  std::printf("%-34s launcher %7.1f us  (no in-process baseline)\n", "process query, one in a process", each * 1e6);
  if (std::system("wine wmic process get name >/dev/null 2>&1") != 0) {
    std::printf("  (wmic does not run: no program-run baseline)\n");
    return;
  }
  const auto quiet = [](const std::string& command) {
    return pelk::bench::Command{"sh", {"-c", "exec " + command + " >/dev/null 2>&1"}};
  };
  const std::vector<pelk::bench::Summary> medians = pelk::bench::Medians(
      {quiet("wine " + Quoted(program) + " query " + kAbsentImage + " 1"), quiet("wine wmic process get name")},
      runs);
  pelk::bench::PrintTimeComparison("process query as a program run, Wine's start-up included", medians[0],
                                   medians[1], "wmic");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
  if (argc < 2 || argc > 3 || runs < 1) {
    std::fprintf(stderr, "usage: %s <windows_layer_times.exe> [rounds]\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1];
  try {
    TempDir work;
    LoopbackHttpServer server;
    std::printf("Windows layer under Wine against Linux tools: median (least-most) of %d alternating rounds;\n"
                "extraction without the one-second pause\n",
                runs);
    BenchDownload(program, work, server, runs);
    BenchExtraction(program, work, runs);
    BenchProcessQuery(program, runs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wine_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
