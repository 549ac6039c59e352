// Registration and removal of the load line on a real acad.lsp of any
// content: registration only appends, removal rewrites exactly the lines that
// held the load line, and nothing but acad.lsp is left in Support.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSandbox.h"
#include "files/LoadLine.h"

namespace {

using pelk::fuzz::Check;

constexpr std::string_view kLoadLine = "(load \"Pelk.lsp \")";

struct Lines {
  std::vector<std::string> lines;
  bool lastLineOpen = false;
};

// Lines end at CR LF or a lone CR; a lone LF stays in its line.
Lines SplitLines(std::string_view text) {
  Lines split;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      line += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    split.lines.push_back(std::move(line));
    line.clear();
  }
  split.lastLineOpen = !line.empty();
  if (split.lastLineOpen) split.lines.push_back(std::move(line));
  return split;
}

bool AnyLineHolds(const Lines& split) {
  for (const std::string& line : split.lines) {
    if (line.find(kLoadLine) != std::string::npos) return true;
  }
  return false;
}

// Every line with each occurrence of the load line taken out in one pass
// from the left, as a text replace does, and ended with CR LF.
std::string WithoutLoadLine(const Lines& split) {
  std::string text;
  for (const std::string& line : split.lines) {
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(kLoadLine, from)) != std::string::npos; from = at + kLoadLine.size()) {
      text += line.substr(from, at - from);
    }
    text += line.substr(from) + "\r\n";
  }
  return text;
}

void CheckOnlyTheScriptIsLeft(const std::filesystem::path& support) {
  for (const auto& entry : std::filesystem::directory_iterator(support)) {
    Check(entry.path().filename() == "acad.lsp", "a file other than acad.lsp is left in Support");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path support = pelk::fuzz::FreshFolder("load-line") / "Support";
  std::filesystem::create_directories(support);
  const std::filesystem::path script = support / "acad.lsp";
  const std::string original(reinterpret_cast<const char*>(data), size);
  pelk::fuzz::WriteFile(script, original);
  pelk::fuzz::GuardedFileSystem files(support);
  const std::string supportFolder = support.string() + "\\";

  pelk::modVarious::RegisterLoadLine(files, supportFolder, "Pelk");
  const std::string registered = pelk::fuzz::ReadFile(script);
  const Lines before = SplitLines(original);
  if (AnyLineHolds(before)) {
    Check(registered == original, "a script that held the load line was written");
  } else {
    const std::string added = (before.lastLineOpen ? "\r\n" : "") + std::string(kLoadLine) + "\r\n";
    Check(registered == original + added, "registration did more than append the load line on a line of its own");
  }
  CheckOnlyTheScriptIsLeft(support);

  pelk::modVarious::UnregisterLoadLine(files, supportFolder, "Pelk");
  Check(pelk::fuzz::ReadFile(script) == WithoutLoadLine(SplitLines(registered)),
        "removal changed more than the load line and the line ends");
  CheckOnlyTheScriptIsLeft(support);
  return 0;
}
