#include "files/LoadLine.h"

#include <string_view>

#include "files/ReplaceTextFile.h"
#include "files/WriteTextFile.h"
#include "platform/UniqueSuffix.h"

namespace pelk::modVarious {
namespace {

constexpr char kScriptName[] = "acad.lsp";

std::string BuildLoadLine(const std::string& product) {
  return "(load \"" + product + ".lsp \")";
}

// Deleting the load line can only shorten a line, so "the line changes when
// the load line is deleted" is the same as "the line contains it".
bool HoldsLoadLine(std::string_view line, std::string_view loadLine) {
  return line.find(loadLine) != std::string_view::npos;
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
  while (reader->ReadLine(&line)) {
    if (HoldsLoadLine(line, loadLine)) return {.found = true};
    anyLine = true;
  }
  return {.lastLineOpen = anyLine && !reader->LastLineEnded()};
}

// Deletes the occurrences left to right in one pass, as a text replace does.
void WriteWithoutLoadLine(TextWriter& out, std::string_view line, std::string_view loadLine) {
  std::size_t from = 0;
  for (std::size_t at; (at = line.find(loadLine, from)) != std::string_view::npos;
       from = at + loadLine.size()) {
    out.Write(line.substr(from, at - from));
  }
  out.WriteLine(line.substr(from));
}

void CopyWithoutLoadLine(FileSystem& files, const std::string& from, const std::string& loadLine,
                         TextWriter& out) {
  const auto reader = files.OpenForReading(from);
  std::string line;
  while (reader->ReadLine(&line)) WriteWithoutLoadLine(out, line, loadLine);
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
  if (!files.OrdinaryFileExists(script)) {
    modFile::WriteTextFile(files, loadLine, script);
    return;
  }
  const ScriptScan scan = ScanScript(files, script, loadLine);
  if (!scan.found) AppendLoadLine(files, script, loadLine, scan.lastLineOpen);
}

void UnregisterLoadLine(FileSystem& files, const std::string& supportFolder, const std::string& product) {
  const std::string loadLine = BuildLoadLine(product);
  const std::string script = supportFolder + kScriptName;
  if (!files.OrdinaryFileExists(script) || !ScanScript(files, script, loadLine).found) return;
  const std::string backup = supportFolder + kBackupName + UniqueSuffix();
  files.CopyToNewFile(script, backup);
  modFile::ReplaceTextFile(files, script, [&](TextWriter& out) {
    CopyWithoutLoadLine(files, backup, loadLine, out);
  });
  files.RemoveFile(backup);
}

}  // namespace pelk::modVarious
