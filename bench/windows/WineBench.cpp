// The Windows layer under Wine next to the Linux tools on the same files in
// the same run: the download from a loopback server against curl, the
// extraction against unzip, and the process query against Wine's own wmic.
// Wine is not Windows: the ratios tell how the Windows code fares under Wine.
//   wine_bench <windows_layer_times.exe> [program runs of the process query]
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

using pelk::bench::BestOf;
using pelk::bench::PrintAgainstTool;
using pelk::bench::Run;
using pelk::loopback::LoopbackHttpServer;
using pelk::test::TempDir;

constexpr int kRuns = 3;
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

// Runs the Windows program under Wine and returns the figures it prints.
std::vector<double> WindowsFigures(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command = "wine " + Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  FILE* output = ::popen(command.c_str(), "r");
  if (output == nullptr) throw std::runtime_error("cannot start " + command);
  std::vector<double> figures;
  double figure = 0;
  while (std::fscanf(output, "%lf", &figure) == 1) figures.push_back(figure);
  if (::pclose(output) != 0 || figures.empty()) throw std::runtime_error("failed: " + command);
  return figures;
}

void BenchDownload(const std::string& program, const TempDir& work, LoopbackHttpServer& server) {
  const std::string url = pelk::bench::ServeDownloadPackage(work, server);
  const std::filesystem::path target = work.Native("Pelk.zip");
  const double ours = WindowsFigures(program, {"download", url, WindowsPath(target), std::to_string(kRuns)})[0];
  PrintAgainstTool("download 50 MB", ours, "curl", [&] {
    return BestOf(kRuns, [&] { std::filesystem::remove(target); }, [&] { Run(pelk::bench::CurlCommand(url, target)); });
  });
}

void BenchExtraction(const std::string& program, const TempDir& work) {
  const std::filesystem::path archive = pelk::bench::MakeExtractionPackage(work);
  const std::filesystem::path target = work.Native("unpacked");
  const std::vector<double> ours =
      WindowsFigures(program, {"extract", WindowsPath(archive), WindowsPath(target), std::to_string(kRuns)});
  const auto theirs = [&] { Run(pelk::bench::UnzipCommand(archive, target)); };
  PrintAgainstTool("extract 5,000 files, new folder", ours[0], "unzip",
                   [&] { return BestOf(kRuns, [&] { pelk::bench::EmptyFolder(target); }, theirs); });
  PrintAgainstTool("extract 5,000 files, replacing", ours[1], "unzip", [&] { return BestOf(kRuns, [] {}, theirs); });
}

// Wine 8's tasklist.exe is a stub that lists nothing; wmic reads the same
// table through WMI. Both runs are mostly Wine starting a process, and wmic
// starts WMI besides. Peak memory is left out: it comes out the same for
// both, that of Wine's own start-up.
void BenchProcessQuery(const std::string& program, int runs) {
  const double each = WindowsFigures(program, {"query", kAbsentImage, std::to_string(kQueriesInProcess)})[0];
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
  pelk::bench::PrintPair("process query as a program run", medians[0].seconds.median, "wmic",
                         medians[1].seconds.median);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  if (argc < 2 || argc > 3 || runs < 1) {
    std::fprintf(stderr, "usage: %s <windows_layer_times.exe> [program runs of the process query]\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1];
  try {
    TempDir work;
    LoopbackHttpServer server;
    std::printf("Windows layer under Wine against Linux tools: best of %d runs each, program runs the median of\n"
                "%d; extraction without the one-second pause\n",
                kRuns, runs);
    BenchDownload(program, work, server);
    BenchExtraction(program, work);
    BenchProcessQuery(program, runs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wine_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
