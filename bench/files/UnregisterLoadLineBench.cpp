#include "UnregisterLoadLineBench.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchSupport.h"
#include "files/LoadLine.h"

namespace pelk::bench {
namespace {

constexpr std::size_t kScriptBytes = 10 * 1024 * 1024;
constexpr int kRuns = 5;

// A user's script of CR LF lines with the load line near its end, where a
// registration appends it.
std::string MakeScript() {
  std::string script;
  for (int line = 0; script.size() < kScriptBytes; ++line) {
    script += "(defun c:cmd" + std::to_string(line) + " () (command \"_.line\" pause pause \"\"))\r\n";
  }
  script += "(load \"Pelk.lsp \")\r\n(princ)\r\n";
  return script;
}

}  // namespace

void BenchUnregisterLoadLine() {
  ScratchFolder scratch;
  const std::filesystem::path script = scratch.path() / "Support" / "acad.lsp";
  std::filesystem::create_directories(script.parent_path());
  const std::string bytes = MakeScript();
  const std::string support = scratch.path().string() + "\\Support\\";
  const std::string command = "sed -i 's/(load \"Pelk\\.lsp \")//g' '" + script.string() + "'";

  const double ours = MedianSeconds(kRuns, [&] { WriteBytes(script, bytes); },
                                    [&] { modVarious::UnregisterLoadLine(FileSystem::Default(), support, "Pelk"); });
  const std::string ourResult = ReadBytes(script);
  const double baseline =
      MedianSeconds(kRuns, [&] { WriteBytes(script, bytes); }, [&] { RunShell(command); });
  if (ReadBytes(script) != ourResult) throw std::runtime_error("UnregisterLoadLine and sed disagree");

  std::printf("%.1f MB start-up script, same result as sed\n", bytes.size() / 1e6);
  PrintComparison("UnregisterLoadLine", ours, "sed -i", baseline, 1.5);
}

}  // namespace pelk::bench
