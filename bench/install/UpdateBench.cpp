// A whole update through the Install / Update handler, terms answered at
// once, next to the bare work it stands for: curl -o, rm of the listed files,
// unzip -o, rm of the archive and cp of the loader. The one-second pause
// after unpacking is left out. The same update of a signed package shows what
// the signature check costs in time and memory. Each update runs in a fresh
// process of its own, as in the launcher: the download and archive modules
// are loaded on the way, and the process's peak memory is printed beside the
// tools' (the largest of their processes).
//
// update_bench [files [KiB per file]] sets the package: 5000 10 (50 MB) by
// default, 50000 1 for many entries, 1000 500 for 500 MB, where the peak
// memory, signed or not, should stay where it is at 50 MB.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/Layout.h"
#include "core/TermsAccepted.h"
#include "install/CommandCheck.h"
#include "loopback/LoopbackHttpServer.h"
#include "shell/BenchProcess.h"
#include "support/BenchTiming.h"
#include "support/RecordingWindow.h"
#include "support/SignedPackages.h"
#include "support/TempDir.h"
#include "support/TestServices.h"
#include "support/ZipMaker.h"

namespace {

namespace fs = std::filesystem;
using pelk::test::TempDir;

constexpr int kRuns = 7;

struct PackageSize {
  int files = 5000;
  std::size_t fileBytes = 10 * 1024;
};

// The user agrees to the terms the moment they are shown.
class AgreeingWindow : public pelk::test::RecordingWindow {
 public:
  void ShowTermsModal() override { pelk::TermsAccepted = pelk::kTrue; }
};

std::string EntryName(int revision, int i) {
  return "Pelk/r" + std::to_string(revision) + "/group" + std::to_string(i % 50) + "/file" +
         std::to_string(i) + ".lsp";
}

// A package of size.files files with its file list, as the launcher expects
// it.
void MakePackage(const fs::path& zip, int revision, const PackageSize& size) {
  std::vector<pelk::test::ZipEntry> entries{pelk::test::File("Pelk/revision", std::to_string(revision) + "\r\n"),
                                            pelk::test::File("Pelk/Pelk.lsp", "(princ)\r\n")};
  std::string list;
  for (int i = 0; i < size.files; ++i) {
    entries.push_back(
        pelk::test::File(EntryName(revision, i), pelk::bench::RandomBytes(size.fileBytes, i + revision)));
    std::string path = "\\" + EntryName(revision, i);
    for (char& c : path) c = c == '/' ? '\\' : c;
    list += path + "\r\n";
  }
  for (int group = 0; group < 50; ++group) {
    list += "\\Pelk\\r" + std::to_string(revision) + "\\group" + std::to_string(group) + "\\\r\n";
  }
  list += "\\Pelk\\r" + std::to_string(revision) + "\\\r\n\\Pelk\\Pelk.lsp\r\n\\Pelk\\revision\r\n";
  entries.push_back(pelk::test::File("Pelk/files", list));
  pelk::test::MakeZip(zip, entries);
}

// One update of the installation in app from the update host, in this
// process, the launcher's way, by a launcher built with updateKey (none when
// empty). Returns the process's exit status.
int UpdateOnce(const std::string& app, const std::string& host, const std::string& updateKey) {
  pelk::test::TestServices sys;  // its pause is recorded, not waited out
  AgreeingWindow window;
  pelk::LauncherContext ctx{app, {pelk::layout::RepoFromHost(host), host + "/", "http://127.0.0.1:9/", updateKey},
                            {}, window, sys.services};
  ctx.state.AcadFound = pelk::kTrue;
  ctx.state.InstalledRevision = 1;
  sys.boxes.Answer(pelk::box::kYes);
  pelk::Command_Check_Click(ctx);
  if (window.StatusMessages().front() != "Pelk revision 0002 installed successfully.") {
    std::printf("  update did not complete: %s\n", window.StatusMessages().front().c_str());
    return 1;
  }
  return 0;
}

// Runs command and writes its peak resident memory in KiB to out. The
// measured program is started from this small, freshly started process:
// Linux hands the starting process's own peak to a program it starts, and
// the benchmark itself holds far more than the programs it measures.
int PeakOf(const char* out, char** command) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::execvp(command[0], command);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return 1;
  std::ofstream(out) << usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The time and peak memory of one run of program in a process of its own.
pelk::bench::RunFigures Measure(const std::string& self, const std::string& peakFile, const std::string& program,
                                std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--peak-of", peakFile, program});
  pelk::bench::RunFigures figures = pelk::bench::RunProcess(self, arguments);
  std::ifstream(peakFile) >> figures.peakKib;
  return figures;
}

pelk::bench::RunFigures Median(std::vector<pelk::bench::RunFigures> runs) {
  std::vector<double> seconds;
  std::vector<long> peaks;
  for (const auto& run : runs) {
    seconds.push_back(run.seconds);
    peaks.push_back(run.peakKib);
  }
  std::sort(seconds.begin(), seconds.end());
  std::sort(peaks.begin(), peaks.end());
  return {seconds[seconds.size() / 2], peaks[peaks.size() / 2]};
}

// The package from the command line: [files [KiB per file]].
PackageSize SizeFrom(int argc, char** argv) {
  PackageSize size;
  if (argc > 1) size.files = std::max(1, std::atoi(argv[1]));
  if (argc > 2) size.fileBytes = static_cast<std::size_t>(std::max(1, std::atoi(argv[2]))) * 1024;
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--update") == 0) return UpdateOnce(argv[2], argv[3], argv[4]);
  if (argc > 3 && std::strcmp(argv[1], "--peak-of") == 0) return PeakOf(argv[2], argv + 3);
  const PackageSize size = SizeFrom(argc, argv);
  TempDir work;
  std::printf("preparing packages ...\n");
  MakePackage(work.Native("repo/old.zip"), 1, size);
  MakePackage(work.Native("repo/Pelk.zip"), 2, size);
  work.Write("repo/revision", "2");
  const pelk::test::TestKey key = pelk::test::MakeTestKey();
  work.Write("repo/Pelk.zip.minisig", pelk::test::SignatureFileFor(work.Native("repo/Pelk.zip").string(), key,
                                                                   "Pelk revision 2, benchmark"));
  pelk::loopback::LoopbackHttpServer server;
  server.ServeFolder("/vault/repository/Pelk/", work.Native("repo"));
  server.ServeBody("/", "<html>online</html>");
  const std::string app = work.Native("AutoCAD").string();
  const std::string oldPackage = work.Native("repo/old.zip").string();

  // An AutoCAD folder with revision 1 installed, laid out anew for each run.
  const auto installOld = [&] {
    fs::remove_all(app);
    fs::create_directories(app + "/Support");
    std::ofstream(app + "/acad.exe") << "stand-in";
    std::ofstream(app + "/Support/acad.lsp") << "(load \"Pelk.lsp \")\r\n";
    pelk::bench::Run("unzip -o -q '" + oldPackage + "' -d '" + app + "'");
  };

  // The same work done by the tools: fetch, remove the listed files and
  // folders, unpack, delete the archive, copy the loader.
  const std::string theirs =
      "cd '" + app + "' && curl -s -o Pelk.zip '" + server.Url("/vault/repository/Pelk/Pelk.zip") +
      "' && tr -d '\\r' < Pelk/files | tr '\\\\' '/' | sed 's|^/||' | grep -v '/$' | xargs rm -f"
      " && tr -d '\\r' < Pelk/files | tr '\\\\' '/' | sed 's|^/||' | grep '/$' | xargs rmdir"
      " && rm -f Pelk/files && unzip -o -q Pelk.zip && rm Pelk.zip && cp Pelk/Pelk.lsp Support/Pelk.lsp";

  const std::string self = fs::canonical("/proc/self/exe").string();
  const std::string host = server.Url("");
  const std::string peakFile = work.Native("peak").string();
  std::printf("median of %d alternating runs each; %d files of %zu KiB, %.0f MB; without the one-second pause\n",
              kRuns, size.files, size.fileBytes / 1024, fs::file_size(work.Native("repo/Pelk.zip")) / 1e6);
  std::vector<pelk::bench::RunFigures> unsignedRuns;
  std::vector<pelk::bench::RunFigures> signedRuns;
  std::vector<pelk::bench::RunFigures> toolRuns;
  for (int run = 0; run < kRuns; ++run) {
    installOld();
    unsignedRuns.push_back(Measure(self, peakFile, self, {"--update", app, host, ""}));
    installOld();
    signedRuns.push_back(Measure(self, peakFile, self, {"--update", app, host, key.publicLine}));
    installOld();
    toolRuns.push_back(Measure(self, peakFile, "/bin/sh", {"-c", theirs}));
  }
  const pelk::bench::RunFigures unsignedUpdate = Median(unsignedRuns);
  const pelk::bench::RunFigures signedUpdate = Median(signedRuns);
  pelk::bench::PrintComparison("whole update, each in a process of its own", unsignedUpdate, Median(toolRuns),
                               "tools");
  // Target: within 1.05 times the unsigned update, and no more memory.
  pelk::bench::PrintComparison("signed update against the same update unsigned", signedUpdate, unsignedUpdate,
                               "unsigned");
  return 0;
}
