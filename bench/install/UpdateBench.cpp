// A whole update of a 50 MB, 5,000-file package through the Install / Update
// handler, terms answered at once, next to the bare work it stands for:
// curl -o, rm of the listed files, unzip -o, rm of the archive and cp of the
// loader. The one-second pause after unpacking is left out. The same update
// with a signed package shows what the signature check costs, and the growth
// of the peak memory while files of two sizes are checked shows that the
// check reads them in pieces.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/TermsAccepted.h"
#include "install/CommandCheck.h"
#include "install/Layout.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/BenchTiming.h"
#include "support/RecordingWindow.h"
#include "support/SignedPackages.h"
#include "support/TempDir.h"
#include "support/TestServices.h"
#include "support/ZipMaker.h"

namespace {

namespace fs = std::filesystem;
using pelk::test::TempDir;

constexpr int kRuns = 3;
constexpr int kFiles = 5000;
constexpr std::size_t kFileBytes = 10 * 1024;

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

// The resident memory (KiB) now and its peak since the last reset, from
// /proc/self/status.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// How much the peak resident memory grows while the signature of a file of
// the given size is checked.
double VerifyGrowthMiB(const TempDir& work, const pelk::test::TestKey& key, std::size_t bytes) {
  const std::string file = work.Native("verify" + std::to_string(bytes)).string();
  std::ofstream(file, std::ios::binary) << pelk::bench::RandomBytes(bytes, 7);
  const pelk::minisign::Signature signature =
      pelk::minisign::ParseSignatureFile(pelk::test::SignatureFileFor(file, key), "bench");
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
  const long before = StatusKiB("VmRSS:");
  pelk::minisign::VerifyFileSignature(signature, key.publicKey, file, pelk::SignatureCrypto::Default(), "bench");
  return (StatusKiB("VmHWM:") - before) / 1024.0;
}

}  // namespace

int main() {
  TempDir work;
  std::printf("preparing packages ...\n");
  MakePackage(work.Native("repo/old.zip"), 1);
  MakePackage(work.Native("repo/Pelk.zip"), 2);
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

  const auto ours = [&](const std::string& updateKey) {
    pelk::test::TestServices sys;  // its pause is recorded, not waited out
    AgreeingWindow window;
    pelk::LauncherContext ctx{
        app, {pelk::layout::RepoFromHost(server.Url("")), server.Url("/"), "http://127.0.0.1:9/", updateKey},
        {},  window, sys.services};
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

  std::printf("best of %d runs each; 5,000 files of 10 KiB, 50 MB; without the one-second pause\n", kRuns);
  const double launcher = pelk::bench::BestOf(kRuns, installOld, [&] { ours(""); });
  const double tools = pelk::bench::BestOf(kRuns, installOld, [&] { pelk::bench::Run(theirs); });
  const double signedUpdate = pelk::bench::BestOf(kRuns, installOld, [&] { ours(key.publicLine); });
  pelk::bench::PrintPair("whole update", launcher, "tools", tools);
  pelk::bench::PrintPair("signed update", signedUpdate, "unsigned", launcher);
  std::printf("peak memory growth of the signature check: %.1f MiB for 50 MB, %.1f MiB for 200 MB\n",
              VerifyGrowthMiB(work, key, 50u << 20), VerifyGrowthMiB(work, key, 200u << 20));
  return 0;
}
