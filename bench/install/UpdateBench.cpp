// A whole update of a 50 MB, 5,000-file package through the Install / Update
// handler, terms answered at once, next to the bare work it stands for:
// curl -o, rm of the listed files, unzip -o, rm of the archive and cp of the
// loader. The one-second pause after unpacking is left out. Then the memory
// the update takes on top of what the process held before it.
//
// update_bench [files [KiB per file]] changes the package: 50000 1 for many
// entries, 1000 500 for 500 MB.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/TermsAccepted.h"
#include "install/CommandCheck.h"
#include "install/Layout.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/BenchTiming.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"
#include "support/TestServices.h"
#include "support/ZipMaker.h"

namespace {

namespace fs = std::filesystem;
using pelk::test::TempDir;

constexpr int kRuns = 3;
int kFiles = 5000;
std::size_t kFileBytes = 10 * 1024;

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return 0;
}

// Runs work in a child process and returns the peak of its resident memory
// above what it held when it started, in KiB.
long PeakGrowthKiB(const std::function<void()>& work) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const long before = StatusKiB("VmRSS:");
    work();
    const long growth = StatusKiB("VmHWM:") - before;
    (void)!::write(pipeFds[1], &growth, sizeof growth);
    ::_exit(0);
  }
  long growth = -1;
  (void)!::read(pipeFds[0], &growth, sizeof growth);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  return growth;
}

// The user agrees to the terms the moment they are shown.
class AgreeingWindow : public pelk::test::RecordingWindow {
 public:
  void ShowTermsModal() override { pelk::TermsAccepted = pelk::kTrue; }
};

std::string EntryName(int revision, int i) {
  return "Pelk/r" + std::to_string(revision) + "/group" + std::to_string(i % 50) + "/file" +
         std::to_string(i) + ".lsp";
}

// A package of kFiles files with its file list, as the launcher expects it.
void MakePackage(const fs::path& zip, int revision) {
  std::vector<pelk::test::ZipEntry> entries{pelk::test::File("Pelk/revision", std::to_string(revision) + "\r\n"),
                                            pelk::test::File("Pelk/Pelk.lsp", "(princ)\r\n")};
  std::string list;
  for (int i = 0; i < kFiles; ++i) {
    entries.push_back(pelk::test::File(EntryName(revision, i), pelk::bench::RandomBytes(kFileBytes, i + revision)));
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

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) kFiles = std::atoi(argv[1]);
  if (argc > 2) kFileBytes = static_cast<std::size_t>(std::atoi(argv[2])) * 1024;
  TempDir work;
  std::printf("preparing packages ...\n");
  MakePackage(work.Native("repo/old.zip"), 1);
  MakePackage(work.Native("repo/Pelk.zip"), 2);
  work.Write("repo/revision", "2");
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

  const auto ours = [&] {
    pelk::test::TestServices sys;  // its pause is recorded, not waited out
    AgreeingWindow window;
    pelk::LauncherContext ctx{app, {pelk::layout::RepoFromHost(server.Url("")), server.Url("/"), "http://127.0.0.1:9/"},
                              {}, window, sys.services};
    ctx.state.AcadFound = pelk::kTrue;
    ctx.state.InstalledRevision = 1;
    sys.boxes.Answer(pelk::box::kYes);
    pelk::Command_Check_Click(ctx);
    if (window.StatusMessages().front() != "Pelk revision 0002 installed successfully.") {
      std::printf("  update did not complete: %s\n", window.StatusMessages().front().c_str());
    }
  };
  // The same work done by the tools: fetch, remove the listed files and
  // folders, unpack, delete the archive, copy the loader.
  const std::string theirs =
      "cd '" + app + "' && curl -s -o Pelk.zip '" + server.Url("/vault/repository/Pelk/Pelk.zip") +
      "' && tr -d '\\r' < Pelk/files | tr '\\\\' '/' | sed 's|^/||' | grep -v '/$' | xargs rm -f"
      " && tr -d '\\r' < Pelk/files | tr '\\\\' '/' | sed 's|^/||' | grep '/$' | xargs rmdir"
      " && rm -f Pelk/files && unzip -o -q Pelk.zip && rm Pelk.zip && cp Pelk/Pelk.lsp Support/Pelk.lsp";

  std::printf("best of %d runs each; %d files of %zu KiB, %zu MB; without the one-second pause\n", kRuns,
              kFiles, kFileBytes / 1024, kFiles * kFileBytes >> 20);
  // First, while nothing of an update has run in this process yet.
  installOld();
  const long growth = PeakGrowthKiB(ours);
  const double launcher = pelk::bench::BestOf(kRuns, installOld, ours);
  const double tools = pelk::bench::BestOf(kRuns, installOld, [&] { pelk::bench::Run(theirs); });
  pelk::bench::PrintPair("whole update", launcher, "tools", tools);
  std::printf("peak memory of the first update above the process before it: %.1f MB\n", growth / 1024.0);
  return 0;
}
