#include "install/FileListCheck.h"

#include <algorithm>
#include <optional>

#include "files/ProtectedFiles.h"
#include "platform/ArchiveEntryPath.h"
#include "platform/LauncherFiles.h"

namespace pelk {
namespace {

// Orders paths as they compare with ASCII letters taken as lower case.
int CompareFolded(std::string_view a, std::string_view b) {
  const auto folded = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (folded(a[i]) != folded(b[i])) return folded(a[i]) < folded(b[i]) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The removal joins a line to {App} as it is, so a line without its leading
// backslash names something beside {App}, never an entry.
bool NamesAnEntry(std::string_view line, const PackageNames& names) {
  if (!line.starts_with('\\')) return false;
  const std::optional<std::string> path = RelativePathInsideTarget(line.substr(1));
  if (!path || path->empty()) return false;
  return line.ends_with('\\') ? names.folders.Holds(*path) : names.files.Holds(*path);
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\r')); }

// Why line may not stand in the list, or nothing.
const char* LineProblem(std::string_view line, const PackageNames& names) {
  if (IsProtectedFile(line)) return "is not part of Pelk";
  if (!NamesAnEntry(line, names)) return "the package does not hold";
  return nullptr;
}

}  // namespace

bool NameIndex::Order::operator()(const std::string& a, const std::string& b) const {
  const int folded = CompareFolded(a, b);
  return folded != 0 ? folded < 0 : a < b;
}
bool NameIndex::Order::operator()(const std::string& a, Folded b) const { return CompareFolded(a, b.path) < 0; }
bool NameIndex::Order::operator()(Folded a, const std::string& b) const { return CompareFolded(a.path, b) < 0; }

bool NameIndex::Holds(std::string_view path) const {
  const auto same = [path](const std::string& held) { return SameFileName(held, path); };
  const auto [first, last] = paths_.equal_range(Folded{path});
  if (std::any_of(first, last, same)) return true;
  // A system that ignores case may also ignore it in letters beyond ASCII,
  // which the order keeps apart.
  return std::ranges::any_of(paths_, same);
}

bool AddNames(PackageNames& names, const ArchiveEntry& entry) {
  if (!entry.relative || entry.relative->empty()) return true;
  const std::string& path = *entry.relative;
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    names.folders.Add(path.substr(0, slash));
  }
  return entry.folder ? (names.folders.Add(path), true) : names.files.Add(path);
}

std::string FileListProblem(std::string_view list, const PackageNames& names) {
  for (std::size_t start = 0; start < list.size();) {
    const std::string_view line = FirstLine(list.substr(start));
    start += line.size() + 1;
    if (start < list.size() && list[start] == '\n') ++start;
    if (line.empty()) continue;
    if (const char* why = LineProblem(line, names)) {
      return "The downloaded package's file list names " + std::string(line) + ", which " + why + ".";
    }
  }
  return {};
}

}  // namespace pelk
