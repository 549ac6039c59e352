/*
 * Times UnregisterLoadLine against sed -i as each removes the load line from a start-up script of
 * about 10 MiB. Before any timing, each side runs once on a fresh copy, and the two results must
 * match byte for byte. After that, alternating rounds follow, each side preceded by an untimed
 * rewrite of the script.
 */
#include "UnregisterLoadLineBench.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/LoadLine.h"
#include "shell/BenchProcess.h"
#include "support/BenchTiming.h"
#include "support/TempDir.h"

namespace pelk::bench {
namespace {

constexpr std::size_t kScriptBytes = 10 * 1024 * 1024;
constexpr int kRuns = 9;

// A user's script of CR LF lines with the load line near its end, where a
// registration appends it.
std::string MakeScript() {
  std::string script;
  // The loop stops once the size reaches kScriptBytes, so the body ends at or just past 10 MiB.
  for (int line = 0; script.size() < kScriptBytes; ++line) {
    script += "(defun c:cmd" + std::to_string(line) + " () (command \"_.line\" pause pause \"\"))\r\n";
  }
  // sed's pattern matches exactly this text, space before the closing quote included. It removes
  // only that text and keeps the line's CR LF.
  script += "(load \"Pelk.lsp \")\r\n(princ)\r\n";
  return script;
}

}  // namespace

void BenchUnregisterLoadLine() {
  test::TempDir scratch;
  const std::string bytes = MakeScript();
  // support ends in a backslash, the form UnregisterLoadLine is given.
  const std::string support = scratch.path() + "\\Support\\";
  const std::string command =
      "sed -i 's/(load \"Pelk\\.lsp \")//g' '" + scratch.Native("Support/acad.lsp").string() + "'";
  const auto writeScript = [&] { scratch.Write("Support/acad.lsp", bytes); };

  const auto ours = [&] { modVarious::UnregisterLoadLine(FileSystem::Default(), support, "Pelk"); };
  const auto baseline = [&] { Run(command); };
  writeScript();
  ours();
  const std::string ourResult = scratch.Read("Support/acad.lsp");
  writeScript();
  baseline();
  // A mismatch throws before any timing, so the ratio is only printed when both sides did the same
  // edit.
  if (scratch.Read("Support/acad.lsp") != ourResult) {
    throw std::runtime_error("UnregisterLoadLine and sed disagree");
  }
  const std::vector<Summary> figures =
      Alternate({[&] { return Timed(writeScript, ours); }, [&] { return Timed(writeScript, baseline); }}, kRuns);
  // Integer division in decimal megabytes: about 10,485,800 bytes prints as 10.
  PrintTimeComparison(std::to_string(bytes.size() / 1000000) + " MB start-up script, the same result as sed; " +
                          "median (least-most) of " + std::to_string(kRuns) +
                          " alternating rounds, ours in this process, sed a process of its own",
                      figures[0], figures[1], "sed -i", 1.5);
}

}  // namespace pelk::bench
