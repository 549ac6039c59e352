/*
 * Checks an add-on folder before it is published and writes its file list. CheckAddonFolder lists
 * the tree and sorts it by path. It refuses the folder at the first bad entry: invalid UTF-8, a
 * link, a special file, a name Windows refuses, a reserved name or a case-only duplicate. It also
 * sums the sizes and requires the loader file at the top. MakeFileList takes the checked content
 * and writes backslash paths under the product folder, with CR LF line ends.
 */
#include "publish/AddonContent.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/Layout.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "files/WindowsNames.h"
#include "platform/Utf8Text.h"

namespace pelk::publish {
namespace {

[[noreturn]] void Refuse(const std::string& folder, const std::string& reason) {
  throw RuntimeError(err::kPublishRefused, "Check add-on folder '" + folder + "': " + reason);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void CheckEntry(const TreeEntry& entry, const std::string& folder) {
  // Stored as it is, such a name would be refused by every launcher.
  if (!IsValidUtf8(entry.path)) {
    Refuse(folder, PrintableUtf8(entry.path) + ": the name is not valid UTF-8, which the launcher requires; rename it");
  }
  if (entry.kind == TreeEntry::Kind::kLink) Refuse(folder, entry.path + " is a link; copy what it points to");
  if (entry.kind == TreeEntry::Kind::kOther) Refuse(folder, entry.path + " is not a plain file or folder");
  if (const auto why = WhyWindowsRefusesPath(entry.path)) Refuse(folder, entry.path + ": " + *why);
  const std::string lower = Lower(entry.path);
  // Only a whole top-level path matches, so "sub/files" passes while "Files" is refused.
  if (lower == "revision" || lower == "files") {
    Refuse(folder, entry.path + " would be replaced by the file of that name the package makes itself");
  }
}

// For example "lisp/a.lsp" becomes "\" + kProduct + "\lisp\a.lsp".
std::string ListPath(const std::string& relative) {
  std::string path = "\\" + layout::kProduct + "\\" + relative;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// "a/b/c" gives "a/b"; a top-level "a" gives "", the root that ListFolder starts from.
std::string Parent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Each folder's files, then each sub-folder's content followed by the
// sub-folder itself.
void ListFolder(const AddonContent& content, const std::string& folder, std::string& list) {
  for (const TreeEntry& entry : content.entries) {
    if (entry.kind == TreeEntry::Kind::kFile && Parent(entry.path) == folder) list += ListPath(entry.path) + "\r\n";
  }
  for (const TreeEntry& entry : content.entries) {
    // For entries "a.lsp", "sub" and "sub/x" the list reads …\a.lsp, …\sub\x, …\sub\.
    if (entry.kind == TreeEntry::Kind::kFolder && Parent(entry.path) == folder) {
      ListFolder(content, entry.path, list);
      list += ListPath(entry.path) + "\\\r\n";
    }
  }
}

}  // namespace

AddonContent CheckAddonFolder(PublishingFiles& files, const std::string& folder) {
  if (!files.IsFolder(folder)) Refuse(folder, "not an existing folder");
  AddonContent content{files.ListTree(folder), 0};
  // After the sort the checks refuse in path order, and ListFolder writes each folder's entries in
  // that order.
  std::sort(content.entries.begin(), content.entries.end(),
            [](const TreeEntry& a, const TreeEntry& b) { return a.path < b.path; });
  std::set<std::string> seen;
  for (const TreeEntry& entry : content.entries) {
    CheckEntry(entry, folder);
    // Lower folds single bytes with tolower, so "Readme.txt" and "README.TXT" collide.
    if (!seen.insert(Lower(entry.path)).second) {
      Refuse(folder, entry.path + " differs from another name only in letter case, which Windows cannot keep apart");
    }
    content.bytes += entry.bytes;
  }
  const std::string loader = layout::kProduct + ".lsp";
  // The loader must be a file at the top, and its name must match exactly, case included.
  const bool hasLoader = std::any_of(content.entries.begin(), content.entries.end(), [&](const TreeEntry& entry) {
    return entry.path == loader && entry.kind == TreeEntry::Kind::kFile;
  });
  // An empty folder gets its own reason before the missing loader is reported.
  if (content.entries.empty()) Refuse(folder, "it is empty");
  if (!hasLoader) Refuse(folder, "it holds no " + loader + ", the add-on's loader");
  return content;
}

std::string MakeFileList(const AddonContent& content) {
  // The list opens with the revision file that the package adds itself.
  std::string list = "\\" + layout::kProduct + "\\revision\r\n";
  ListFolder(content, "", list);
  return list;
}

}  // namespace pelk::publish
