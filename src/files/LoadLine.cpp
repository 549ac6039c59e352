#include "files/LoadLine.h"

#include <string_view>

#include "files/LispCode.h"
#include "files/ReplaceTextFile.h"
#include "files/WriteTextFile.h"
#include "platform/UniqueSuffix.h"

namespace pelk::modVarious {
namespace {

constexpr char kScriptName[] = "acad.lsp";

std::string BuildLoadLine(const std::string& product) {
  return "(load \"" + product + ".lsp \")";
}

struct ScriptScan {
  bool found = false;
  // The script has a last line that no line break ends.
  bool lastLineOpen = false;
};

ScriptScan ScanScript(FileSystem& files, const std::string& script, const std::string& loadLine) {
  const auto reader = files.OpenForReading(script);
  std::string line;
  bool anyLine = false;
  LispContext context = LispContext::kCode;
  while (reader->ReadLine(&line)) {
    if (!CodeOccurrences(line, loadLine, context).empty()) return {.found = true};
    anyLine = true;
  }
  return {.lastLineOpen = anyLine && !reader->LastLineEnded()};
}

// Copies in comments and strings load nothing and stay as the user wrote
// them.
void WriteWithoutLoadLine(TextWriter& out, std::string_view line, std::string_view loadLine,
                          LispContext& context) {
  std::size_t from = 0;
  for (const std::size_t at : CodeOccurrences(line, loadLine, context)) {
    out.Write(line.substr(from, at - from));
    from = at + loadLine.size();
  }
  out.WriteLine(line.substr(from));
}

void CopyWithoutLoadLine(FileSystem& files, const std::string& from, const std::string& loadLine,
                         TextWriter& out) {
  const auto reader = files.OpenForReading(from);
  std::string line;
  LispContext context = LispContext::kCode;
  while (reader->ReadLine(&line)) WriteWithoutLoadLine(out, line, loadLine, context);
}

void AppendLoadLine(FileSystem& files, const std::string& script, const std::string& loadLine,
                    bool lastLineOpen) {
  modFile::ExtendTextFile(files, script, [&](TextWriter& out) {
    // Added to the end of an open last line, possibly a comment, the load
    // line would not load anything although it counts as registered.
    if (lastLineOpen) out.Write("\r\n");
    out.WriteLine(loadLine);
  });
}

}  // namespace

void RegisterLoadLine(FileSystem& files, const std::string& supportFolder, const std::string& product) {
  const std::string loadLine = BuildLoadLine(product);
  const std::string script = supportFolder + kScriptName;
  // A hidden or system script is still the user's: the existence test
  // passes over it, and a new script would be renamed over it.
  if (files.KindOf(script) == EntryKind::kNothing) {
    modFile::WriteTextFile(files, loadLine, script);
    return;
  }
  const ScriptScan scan = ScanScript(files, script, loadLine);
  if (!scan.found) AppendLoadLine(files, script, loadLine, scan.lastLineOpen);
}

void UnregisterLoadLine(FileSystem& files, const std::string& supportFolder, const std::string& product) {
  const std::string loadLine = BuildLoadLine(product);
  const std::string script = supportFolder + kScriptName;
  if (files.KindOf(script) != EntryKind::kFile || !ScanScript(files, script, loadLine).found) return;
  const std::string backup = supportFolder + kBackupName + UniqueSuffix();
  files.CopyToNewFile(script, backup);
  modFile::ReplaceTextFile(files, script, [&](TextWriter& out) {
    CopyWithoutLoadLine(files, backup, loadLine, out);
  });
  files.RemoveFile(backup);
}

}  // namespace pelk::modVarious
