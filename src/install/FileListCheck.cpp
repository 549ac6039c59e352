#include "install/FileListCheck.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "files/ProtectedFiles.h"
#include "platform/ArchiveEntryPath.h"
#include "platform/LauncherFiles.h"

namespace pelk {
namespace {

// Paths ("/" between parts) looked up the way the file system compares names.
class NameIndex {
 public:
  void Add(const std::string& path) {
    std::vector<std::string>& bucket = byFoldedPath_[Folded(path)];
    if (std::find(bucket.begin(), bucket.end(), path) == bucket.end()) bucket.push_back(path);
  }

  bool Holds(std::string_view path) const {
    const auto same = [path](const std::string& held) { return SameFileName(held, path); };
    const auto bucket = byFoldedPath_.find(Folded(path));
    if (bucket != byFoldedPath_.end() && std::ranges::any_of(bucket->second, same)) return true;
    // A system that ignores case may also ignore it in letters beyond ASCII,
    // which the buckets keep apart.
    return std::ranges::any_of(byFoldedPath_, [&](const auto& each) { return std::ranges::any_of(each.second, same); });
  }

 private:
  // Paths the file system takes for the same differ at most in letter case,
  // so they share a bucket as long as only ASCII letters differ.
  static std::string Folded(std::string_view path) {
    std::string folded(path);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
  }

  std::unordered_map<std::string, std::vector<std::string>> byFoldedPath_;
};

struct PackageNames {
  NameIndex files;
  NameIndex folders;
};

PackageNames NamesOf(const std::vector<ArchiveEntry>& entries) {
  PackageNames names;
  for (const ArchiveEntry& entry : entries) {
    if (!entry.relative || entry.relative->empty()) continue;
    const std::string& path = *entry.relative;
    (entry.folder ? names.folders : names.files).Add(path);
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
      names.folders.Add(path.substr(0, slash));
    }
  }
  return names;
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

std::string FileListProblem(std::string_view list, const std::vector<ArchiveEntry>& entries) {
  const PackageNames names = NamesOf(entries);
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
