// A whole update next to the bare work it stands for: curl -o, rm of the
// listed files, unzip -o, rm of the archive and cp of the loader, each
// command's exit status checked.
//
// Time: the Install / Update handler, terms answered at once, in a fresh
// process of its own without the window, so that the one-second pause after
// unpacking is left out. The same update of a signed package shows what the
// signature check costs, on loopback against the BLAKE2b hash of the package
// (the least the check can cost) and through links paced at 20 and 100 MB/s.
//
// Peak memory: the launcher program itself, `pelk-launcher --update
// --accept-terms` with no display, checking the package's signature as a
// shipped launcher does, beside the tools' (the largest of their processes);
// last, its peak with ten times the entries. The program is the launcher's
// own start built with a test hook (tests/shell/qt/LoopbackLauncher.cpp)
// that reads the update host and key from the environment, since the
// shipped one reaches only the addresses compiled into it; it is copied as
// pelk-launcher into the AutoCAD folder with its modules beside it. Its whole
// run, start-up and pause included, is printed for information.
//
// update_bench [files [KiB per file [runs]]] sets the package: 5000 10 (50 MB)
// and 9 runs by default; 1000 500 for 500 MB, where the peak memory, signed
// or not, should stay where it is at 50 MB.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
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
#include "platform/SignatureCrypto.h"
#include "loopback/LoopbackHttpServer.h"
#include "shell/BenchProcess.h"
#include "support/BenchTiming.h"
#include "support/PlacedLauncher.h"
#include "support/RecordingWindow.h"
#include "support/SignedPackages.h"
#include "support/TempDir.h"
#include "support/TestServices.h"
#include "support/ZipMaker.h"

namespace {

namespace fs = std::filesystem;
using pelk::test::TempDir;


struct PackageSize {
  int files = 5000;
  std::size_t fileBytes = 10 * 1024;
};

struct Settings {
  PackageSize size;
  int runs = 9;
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
    std::fprintf(stderr, "  update did not complete: %s\n", window.StatusMessages().front().c_str());
    return 1;
  }
  return 0;
}

// Runs command and writes its peak resident memory in KiB to out. The
// measured program is started from this small, freshly started process:
// Linux hands the starting process's own peak to a program it starts, and
// the benchmark itself holds far more than the programs it measures. What the
// program prints is not the benchmark's output; its errors are.
int PeakOf(const char* out, char** command) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int nothing = ::open("/dev/null", O_WRONLY);
    if (nothing >= 0) ::dup2(nothing, STDOUT_FILENO);
    ::execvp(command[0], command);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return 1;
  std::ofstream(out) << usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The packages of one size served from a loopback server, and an AutoCAD
// folder with revision 1 installed, laid out anew before each run.
class UpdateRig {
 public:
  // bytesPerSecond 0 serves the packages as fast as loopback goes.
  UpdateRig(const PackageSize& size, const pelk::test::TestKey& key, std::uint64_t bytesPerSecond = 0)
      : app_(work_.Native("AutoCAD").string()), peakFile_(work_.Native("peak").string()) {
    MakePackage(work_.Native("repo/old.zip"), 1, size);
    MakePackage(work_.Native("repo/Pelk.zip"), 2, size);
    work_.Write("repo/revision", "2");
    // What the launcher shows, and an unattended update reads, before it
    // starts.
    work_.Write("repo/terms.html", "<html><body>Terms</body></html>");
    work_.Write("repo/Pelk.zip.minisig", pelk::test::SignatureFileFor(package(), key, "Pelk revision 2, benchmark"));
    if (bytesPerSecond > 0) {
      server_.ServePaced(std::string(kRepository) + "Pelk.zip", work_.Read("repo/Pelk.zip"), bytesPerSecond);
      server_.ServeBody(std::string(kRepository) + "Pelk.zip.minisig", work_.Read("repo/Pelk.zip.minisig"));
      server_.ServeBody(std::string(kRepository) + "revision", "2");
    } else {
      server_.ServeFolder(kRepository, work_.Native("repo"));
    }
    server_.ServeBody("/", "<html>online</html>");
  }

  std::string package() const { return work_.Native("repo/Pelk.zip").string(); }

  // One update by the handler of a launcher built with updateKey (none when
  // empty).
  pelk::bench::RunFigures Ours(const std::string& updateKey) {
    InstallOld();
    return Measure(Self(), {"--update", app_, server_.Url(""), updateKey});
  }

  // One unattended update by the launcher program in the AutoCAD folder,
  // with no display, checking the package with updateKey (none when empty).
  pelk::bench::RunFigures Launcher(const std::string& updateKey) {
    InstallOld();
    std::vector<std::string> arguments{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    for (const std::string& setting : pelk::test::LoopbackLauncherSettings(server_.Url(""), updateKey)) {
      arguments.push_back(setting);
    }
    arguments.insert(arguments.end(),
                     {pelk::test::PlaceLauncher("loopback_launcher", app_), "--update", "--accept-terms"});
    return Measure("env", arguments);
  }

  // The same work done by the tools: fetch, remove the listed files and
  // folders, unpack, delete the archive, copy the loader. Any command that
  // fails, in a pipe too, ends the chain and fails the run.
  pelk::bench::RunFigures Tools() {
    const std::string theirs =
        "set -eo pipefail; cd '" + app_ + "'; curl -sf -o Pelk.zip '" + server_.Url(std::string(kRepository) + "Pelk.zip") +
        "'; tr -d '\\r' < Pelk/files | tr '\\\\' '/' | sed 's|^/||' | grep -v '/$' | xargs rm -f"
        "; tr -d '\\r' < Pelk/files | tr '\\\\' '/' | sed 's|^/||' | grep '/$' | xargs rmdir"
        "; rm -f Pelk/files; unzip -o -q Pelk.zip; rm Pelk.zip; cp Pelk/Pelk.lsp Support/Pelk.lsp";
    InstallOld();
    return Measure("bash", {"-c", theirs});
  }

 private:
  static constexpr char kRepository[] = "/vault/repository/Pelk/";

  static const std::string& Self() {
    static const std::string self = fs::canonical("/proc/self/exe").string();
    return self;
  }

  void InstallOld() {
    fs::remove_all(app_);
    fs::create_directories(app_ + "/Support");
    std::ofstream(app_ + "/acad.exe") << "stand-in";
    std::ofstream(app_ + "/Support/acad.lsp") << "(load \"Pelk.lsp \")\r\n";
    pelk::bench::Run("unzip -o -q '" + work_.Native("repo/old.zip").string() + "' -d '" + app_ + "'");
  }

  // The time and peak memory of one run of program in a process of its own;
  // throws when the run fails.
  pelk::bench::RunFigures Measure(const std::string& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--peak-of", peakFile_, program});
    pelk::bench::RunFigures figures = pelk::bench::RunProcess(Self(), arguments);
    std::ifstream(peakFile_) >> figures.peakKib;
    return figures;
  }

  TempDir work_;
  pelk::loopback::LoopbackHttpServer server_;
  std::string app_;
  std::string peakFile_;
};

// The settings from the command line: [files [KiB per file [runs]]].
Settings SettingsFrom(int argc, char** argv) {
  Settings settings;
  if (argc > 1) settings.size.files = std::max(1, std::atoi(argv[1]));
  if (argc > 2) settings.size.fileBytes = static_cast<std::size_t>(std::max(1, std::atoi(argv[2]))) * 1024;
  if (argc > 3) settings.runs = std::max(1, std::atoi(argv[3]));
  return settings;
}

void CompareWithTools(const Settings& settings, const pelk::test::TestKey& key) {
  UpdateRig rig(settings.size, key);
  std::printf("%d files of %zu KiB, %.0f MB; median (least-most) of %d alternating runs\n", settings.size.files,
              settings.size.fileBytes / 1024, fs::file_size(rig.package()) / 1e6, settings.runs);
  const std::vector<pelk::bench::Summary> figures =
      pelk::bench::Alternate({[&] { return rig.Ours(""); }, [&] { return rig.Ours(key.publicLine); },
                              [&] { return rig.Tools(); }, [&] { return rig.Launcher(key.publicLine); }},
                             settings.runs);
  pelk::bench::PrintTimeComparison(
      "whole update in time: the handler in a process of its own, no window, no pause, against curl + rm + unzip",
      figures[0], figures[2], "tools", 1.2);
  pelk::bench::PrintMemoryComparison(
      "whole update in peak memory: pelk-launcher --update --accept-terms, signed, against curl + rm + unzip",
      figures[3], figures[2], "tools");
  std::printf("  pelk-launcher's whole run, start-up and one-second pause included: %.2f ms (%.2f-%.2f)\n",
              figures[3].seconds.median * 1e3, figures[3].seconds.least * 1e3, figures[3].seconds.most * 1e3);
  pelk::bench::PrintComparison(
      "signed update against the same update unsigned, the handler in a process of its own, on loopback",
      figures[1], figures[0], "unsigned");
  const std::string package = rig.package();
  const double hashSeconds = pelk::bench::SpreadOf([&] {
    std::vector<double> seconds;
    for (int run = 0; run < settings.runs; ++run) {
      seconds.push_back(pelk::bench::Seconds([&] { pelk::SignatureCrypto::Default().HashFileBlake2b512(package); }));
    }
    return seconds;
  }()).median;
  // No signed update can beat the unsigned one plus one hash of the package.
  const double floor = figures[0].seconds.median + hashSeconds;
  std::printf("  floor: the unsigned update plus BLAKE2b-512 of the package (%.2f ms) = %.2f ms; signed %.2fx it\n",
              hashSeconds * 1e3, floor * 1e3, figures[1].seconds.median / floor);
  pelk::bench::PrintGoal("signed at most 1.10x the floor", figures[1].seconds.median <= 1.1 * floor);
}

void CompareSignedOnPacedLinks(const Settings& settings, const pelk::test::TestKey& key) {
  for (const std::uint64_t megabytesPerSecond : {20, 100}) {
    UpdateRig rig(settings.size, key, megabytesPerSecond * 1000 * 1000);
    const std::vector<pelk::bench::Summary> figures =
        pelk::bench::Alternate({[&] { return rig.Ours(key.publicLine); }, [&] { return rig.Ours(""); }},
                               settings.runs);
    pelk::bench::PrintComparison(
        "signed update against the same update unsigned, the handler in a process of its own, link paced at " +
            std::to_string(megabytesPerSecond) + " MB/s",
        figures[0], figures[1], "unsigned", {1.05, 0});
  }
}

void ComparePeakByEntries(const Settings& settings, const pelk::test::TestKey& key) {
  const PackageSize few{settings.size.files, 1024};
  const PackageSize many{settings.size.files * 10, 1024};
  UpdateRig fewRig(few, key);
  UpdateRig manyRig(many, key);
  const std::vector<pelk::bench::Summary> figures = pelk::bench::Alternate(
      {[&] { return fewRig.Launcher(key.publicLine); }, [&] { return manyRig.Launcher(key.publicLine); }},
      settings.runs);
  const double growthKib = figures[1].peakKib.median - figures[0].peakKib.median;
  std::printf("update peak memory by entries, files of 1 KiB: pelk-launcher --update --accept-terms, signed\n");
  std::printf("  %6d entries: %8.0f KiB (%.0f-%.0f)\n", few.files, figures[0].peakKib.median,
              figures[0].peakKib.least, figures[0].peakKib.most);
  std::printf("  %6d entries: %8.0f KiB (%.0f-%.0f), %.1f MB more\n", many.files, figures[1].peakKib.median,
              figures[1].peakKib.least, figures[1].peakKib.most, growthKib * 1024 / 1e6);
  pelk::bench::PrintGoal("at most 10 MB more with ten times the entries", growthKib * 1024 <= 10e6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--update") == 0) return UpdateOnce(argv[2], argv[3], argv[4]);
  if (argc > 3 && std::strcmp(argv[1], "--peak-of") == 0) return PeakOf(argv[2], argv + 3);
  const Settings settings = SettingsFrom(argc, argv);
  try {
    std::printf("preparing packages ...\n");
    const pelk::test::TestKey key = pelk::test::MakeTestKey();
    CompareWithTools(settings, key);
    CompareSignedOnPacedLinks(settings, key);
    ComparePeakByEntries(settings, key);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    return 1;
  }
  return 0;
}
