#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/ZipExtractor.h"

namespace pelk {

// Paths ("/" between parts) looked up the way the file system compares names
// (SameFileName).
class NameIndex {
 public:
  // Returns false when path, spelt exactly so, is already held.
  bool Add(std::string path) { return paths_.insert(std::move(path)).second; }
  bool Holds(std::string_view path) const;

 private:
  struct Folded {
    std::string_view path;
  };
  // Paths the file system takes for the same differ at most in letter case,
  // so they stand side by side as long as only ASCII letters differ.
  struct Order {
    using is_transparent = void;
    bool operator()(const std::string& a, const std::string& b) const;
    bool operator()(const std::string& a, Folded b) const;
    bool operator()(Folded a, const std::string& b) const;
  };
  std::set<std::string, Order> paths_;
};

// What a package's file list may name: its file entries and the folders it
// has (a folder entry, or a folder that entries lie in).
struct PackageNames {
  NameIndex files;
  NameIndex folders;
};

// Adds the names of an entry that has passed the package check's entry
// checks: the entry's path and every folder it lies in. Returns false when a
// file entry's path, spelt exactly so, was added before.
bool AddNames(PackageNames& names, const ArchiveEntry& entry);

// Checks a package's file list, list, against the package's own names
// before anything is unpacked, so that the list can delete only what the
// package installs. Lines end at CR LF or a lone CR, as the removal reads
// them; empty lines are skipped. Every other line must name, after a leading
// backslash, a file of the package or, ending in a backslash, a folder the
// package has; names are compared as the file system compares them. No line
// may name a file that is not the add-on's (ProtectedFiles.h). Returns what
// is wrong, naming the first line that fails, or the empty text.
std::string FileListProblem(std::string_view list, const PackageNames& names);

}  // namespace pelk
