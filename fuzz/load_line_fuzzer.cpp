// Registration and removal of the load line on a real acad.lsp of any
// content: registration only appends, removal takes out exactly the copies
// that stand as code (LispCode.h) and leaves comments and strings as they
// are, and nothing but acad.lsp is left in Support.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSandbox.h"
#include "files/LispCode.h"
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

using pelk::modVarious::CodeOccurrences;
using pelk::modVarious::LispContext;

bool AnyLineHolds(const Lines& split) {
  LispContext context = LispContext::kCode;
  bool holds = false;
  for (const std::string& line : split.lines) holds |= !CodeOccurrences(line, kLoadLine, context).empty();
  return holds;
}

// Every line with each copy of the load line that stands as code taken out,
// and ended with CR LF.
std::string WithoutLoadLine(const Lines& split) {
  std::string text;
  LispContext context = LispContext::kCode;
  for (const std::string& line : split.lines) {
    std::string kept = line;
    const std::vector<std::size_t> found = CodeOccurrences(line, kLoadLine, context);
    for (auto at = found.rbegin(); at != found.rend(); ++at) kept.erase(*at, kLoadLine.size());
    text += kept + "\r\n";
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
  const Lines registeredLines = SplitLines(registered);
  const std::string expected = AnyLineHolds(registeredLines) ? WithoutLoadLine(registeredLines) : registered;
  Check(pelk::fuzz::ReadFile(script) == expected, "removal changed more than the load line and the line ends");
  CheckOnlyTheScriptIsLeft(support);
  return 0;
}
