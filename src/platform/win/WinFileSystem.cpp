/*
 * Implements FileSystem on Win32 calls: each logical path becomes a native UTF-16 one, and
 * failures throw WindowsError. Reparse points are judged by their own attributes and never
 * followed, so the tree walks treat a link as an entry to remove or replace, never as a folder to
 * enter. MoveInto moves a folder's content entry by entry: it merges into existing plain folders
 * and replaces files. FirstObstacle walks the same pairs of entries and names the first one that
 * would clash. RemoveTree deletes depth first and clears read-only flags on the way.
 */
#include "platform/win/WinFileSystem.h"

#include <windows.h>

#include <system_error>
#include <vector>

#include "platform/common/BufferedTextFile.h"
#include "platform/common/NativePath.h"
#include "platform/win/WideText.h"
#include "platform/win/WinFile.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Steps through the matches of pattern, which may hold wildcards, and stops at the first one with
// none of the kNotOrdinary attributes. No match, or a failed search, gives false.
bool AnyOrdinaryFileMatches(const std::wstring& pattern) {
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool ordinary = false;
  do {
    ordinary = (found.dwFileAttributes & kNotOrdinary) == 0;
  } while (!ordinary && ::FindNextFileW(search, &found));
  ::FindClose(search);
  // This holds the verdict on the last match looked at, so it is true only when the loop stopped
  // on an ordinary file.
  return ordinary;
}

constexpr DWORD kMissing = INVALID_FILE_ATTRIBUTES;

// The attributes of path itself: a reparse point (symbolic link, junction)
// is looked at, never followed.
DWORD AttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

// Both symbolic links and junctions count. A missing entry, whose value has every bit set, is not
// a link.
bool IsLink(DWORD attributes) { return attributes != kMissing && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// A folder that is also a reparse point is excluded, so no walk descends through a junction.
bool IsPlainFolder(DWORD attributes) {
  return attributes != kMissing && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsLink(attributes);
}

// Lists folder's names without . and .. in the order the search returns them. Only
// ERROR_NO_MORE_FILES counts as a normal end, and it is read before FindClose can change the last
// error.
std::vector<std::wstring> NamesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) throw WindowsError("List folder", Narrow(folder), ::GetLastError());
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.emplace_back(name);
  } while (::FindNextFileW(search, &found));
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  if (error != ERROR_NO_MORE_FILES) throw WindowsError("List folder", Narrow(folder), error);
  return names;
}

// Only where to already has something is there anything to look at below.
std::string ObstacleBelow(const std::wstring& from, const std::wstring& to, const std::string& relative) {
  // Returns the first clashing entry as a path relative to the top, joined with /, or an empty
  // string when there is none. Example: a folder "data" in from and a file "data" in to gives
  // "data". If both are plain folders, the walk descends, and a link at to\data\x gives "data/x".
  for (const std::wstring& name : NamesIn(from)) {
    const std::string here = relative.empty() ? Narrow(name) : relative + "/" + Narrow(name);
    const DWORD target = AttributesOf(to + L"\\" + name);
    // An entry that does not exist in to can move freely, so it needs no check.
    if (target == kMissing) continue;
    const DWORD source = AttributesOf(from + L"\\" + name);
    if (source == kMissing) throw WindowsError("Move", Narrow(from + L"\\" + name), ::GetLastError());
    if (IsPlainFolder(source)) {
      if (!IsPlainFolder(target)) return here;
      if (std::string below = ObstacleBelow(from + L"\\" + name, to + L"\\" + name, here); !below.empty()) {
        return below;
      }
    } else if ((target & FILE_ATTRIBUTE_DIRECTORY) != 0 || IsLink(target)) {
      return here;
    }
  }
  return {};
}

// Removes path and, for a plain folder, what it holds; a link goes itself.
// std::filesystem::remove_all of mingw-w64 looks through links, and would
// empty the folder that a link planted in the tree points to.
void RemoveEntry(const std::wstring& path, DWORD attributes) {
  // The contents go first, each judged by its own attributes, because RemoveDirectoryW removes
  // only an empty folder.
  if (IsPlainFolder(attributes)) {
    for (const std::wstring& name : NamesIn(path)) {
      const std::wstring inside = path + L"\\" + name;
      RemoveEntry(inside, AttributesOf(inside));
    }
  }
  // A read-only file (an add-on's file moved aside by an update) would
  // refuse to go, and so would the tree of the launcher's own that holds it.
  if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == FILE_ATTRIBUTE_READONLY &&
      !IsLink(attributes)) {
    ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  // A junction or folder link carries the directory attribute, so RemoveDirectoryW removes the
  // link itself and leaves its target alone.
  const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ::RemoveDirectoryW(path.c_str())
                                                                      : ::DeleteFileW(path.c_str());
  if (!removed) throw WindowsError("Remove", Narrow(path), ::GetLastError());
}

// Declared ahead because MoveOne and MoveFolderContent call each other.
void MoveOne(const std::wstring& from, const std::wstring& to);

void MoveFolderContent(const std::wstring& from, const std::wstring& to) {
  for (const std::wstring& name : NamesIn(from)) MoveOne(from + L"\\" + name, to + L"\\" + name);
}

// A plain folder that meets an existing plain folder is merged: its content moves entry by entry,
// then the emptied source is removed. Anything else goes in one MoveFileExW, which replaces an
// existing file at to. This includes a folder moving to a free place.
void MoveOne(const std::wstring& from, const std::wstring& to) {
  const DWORD source = AttributesOf(from);
  if (source == kMissing) throw WindowsError("Move", Narrow(from), ::GetLastError());
  const DWORD target = AttributesOf(to);
  if (IsPlainFolder(source) && target != kMissing) {
    // A link standing where a folder goes would carry the files elsewhere.
    if (!IsPlainFolder(target)) throw WindowsError("Move folder to", Narrow(to), ERROR_DIRECTORY);
    MoveFolderContent(from, to);
    if (!::RemoveDirectoryW(from.c_str())) throw WindowsError("Remove folder", Narrow(from), ::GetLastError());
    return;
  }
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    throw WindowsError("Move file to", Narrow(to), ::GetLastError());
  }
}

}  // namespace

// One static instance serves the whole process.
FileSystem& FileSystem::Default() {
  static WinFileSystem files;
  return files;
}

bool WinFileSystem::OrdinaryFileExists(const std::string& path) {
  // A path with an embedded NUL cannot reach the Win32 call intact, so it is reported as absent.
  if (path.find('\0') != std::string::npos) return false;
  std::string native = NativePath(path);
  // A trailing separator names a folder. Appending * asks whether the folder holds any ordinary
  // file.
  if (native.ends_with('\\')) native += '*';
  return AnyOrdinaryFileMatches(Widen(native));
}

std::unique_ptr<LineReader> WinFileSystem::OpenForReading(const std::string& path) {
  return MakeLineReader(std::make_unique<WinFile>(path, GENERIC_READ, OPEN_EXISTING, "Open file for reading"));
}

// CREATE_NEW fails on anything at path, a symbolic link included.
std::unique_ptr<TextWriter> WinFileSystem::CreateNewFile(const std::string& path) {
  return MakeTextWriter(std::make_unique<WinFile>(path, GENERIC_WRITE, CREATE_NEW, "Create file"));
}

// The link itself is opened rather than followed, and then refused.
std::unique_ptr<TextWriter> WinFileSystem::OpenForAppending(const std::string& path) {
  // FILE_APPEND_DATA makes every write land at the end. FILE_READ_ATTRIBUTES lets
  // GetFileInformationByHandle run on this handle. OPEN_ALWAYS creates a missing file.
  auto file = std::make_unique<WinFile>(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, OPEN_ALWAYS,
                                        "Open file for appending", FILE_FLAG_OPEN_REPARSE_POINT);
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file->handle(), &info)) {
    throw WindowsError("Open file for appending", path, ::GetLastError());
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    throw WindowsError("Open file for appending", path, ERROR_CANT_RESOLVE_FILENAME);
  }
  return MakeTextWriter(std::move(file));
}

void WinFileSystem::CopyToNewFile(const std::string& from, const std::string& to) {
  WinFile source(from, GENERIC_READ, OPEN_EXISTING, "Copy file from");
  // The source opens first, so a missing source throws before any target is created. CREATE_NEW
  // refuses an existing target.
  WinFile target(to, GENERIC_WRITE, CREATE_NEW, "Copy file to");
  CopyAllBytes(source, target);
}

void WinFileSystem::CopyPermissions(const std::string& from, const std::string& to) {
  // Read-only is not among these, so the target keeps its own read-only flag.
  constexpr DWORD kKept =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = AttributesOf(Widen(NativePath(from)));
  // A source that is missing, a link or a folder copies nothing and is no error.
  if (attributes == kMissing || IsLink(attributes) || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
  const std::wstring target = Widen(NativePath(to));
  const DWORD current = AttributesOf(target);
  if (current == kMissing) throw WindowsError("Set attributes of", to, ::GetLastError());
  // Example: a target with ARCHIVE and a source with HIDDEN gives HIDDEN. When nothing is left,
  // FILE_ATTRIBUTE_NORMAL stands for the empty set.
  const DWORD wanted = (current & ~kKept) | (attributes & kKept);
  if (!::SetFileAttributesW(target.c_str(), wanted == 0 ? FILE_ATTRIBUTE_NORMAL : wanted)) {
    throw WindowsError("Set attributes of", to, ::GetLastError());
  }
}

// Unlike rename() of the C runtime, replaces an existing file, as POSIX
// rename does.
void WinFileSystem::Rename(const std::string& from, const std::string& to) {
  const std::wstring source = Widen(NativePath(from));
  const std::wstring target = Widen(NativePath(to));
  if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    throw WindowsError("Rename file to '" + to + "' from", from, ::GetLastError());
  }
}

void WinFileSystem::RemoveFile(const std::string& path) {
  if (!::DeleteFileW(Widen(NativePath(path)).c_str())) throw WindowsError("Delete file", path, ::GetLastError());
}

void WinFileSystem::RemoveFolder(const std::string& path) {
  if (!::RemoveDirectoryW(Widen(NativePath(path)).c_str())) {
    throw WindowsError("Remove folder", path, ::GetLastError());
  }
}

bool WinFileSystem::IsSymbolicLink(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  return IsLink(AttributesOf(Widen(NativePath(path))));
}

EntryKind WinFileSystem::KindOf(const std::string& path) {
  // As in OrdinaryFileExists, a path with a NUL is reported as absent.
  if (path.find('\0') != std::string::npos) return EntryKind::kNothing;
  const DWORD attributes = AttributesOf(Widen(NativePath(path)));
  if (attributes == kMissing) return EntryKind::kNothing;
  // The reparse check comes first, so a link to a folder is reported as kLink, not kFolder.
  if (IsLink(attributes)) return EntryKind::kLink;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder : EntryKind::kFile;
}

std::uint64_t WinFileSystem::FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(Widen(NativePath(path)).c_str(), GetFileExInfoStandard, &data)) {
    throw WindowsError("Read size of", path, ::GetLastError());
  }
  // The size arrives in two 32-bit halves, with the high half shifted above the low half.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<std::string> WinFileSystem::ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::wstring& name : NamesIn(Widen(NativePath(folder)))) names.push_back(Narrow(name));
  return names;
}

void WinFileSystem::MakeFolder(const std::string& path) {
  if (!::CreateDirectoryW(Widen(NativePath(path)).c_str(), nullptr)) {
    throw WindowsError("Create folder", path, ::GetLastError());
  }
}

void WinFileSystem::RemoveTree(const std::string& path) {
  const std::wstring tree = Widen(NativePath(path));
  const DWORD attributes = AttributesOf(tree);
  // A missing path removes nothing and is no error.
  if (attributes != kMissing) RemoveEntry(tree, attributes);
}

void WinFileSystem::MoveInto(const std::string& from, const std::string& to) {
  // Only from's content moves; from itself stays behind, emptied.
  MoveFolderContent(Widen(NativePath(from)), Widen(NativePath(to)));
}

std::string WinFileSystem::FirstObstacle(const std::string& from, const std::string& to) {
  return ObstacleBelow(Widen(NativePath(from)), Widen(NativePath(to)), "");
}

std::uint64_t WinFileSystem::FreeBytes(const std::string& folder) {
  ULARGE_INTEGER available;
  // Reports the bytes free to the calling user, which may be fewer than the volume's free bytes.
  if (!::GetDiskFreeSpaceExW(Widen(NativePath(folder)).c_str(), &available, nullptr, nullptr)) {
    throw WindowsError("Read free space of", folder, ::GetLastError());
  }
  return available.QuadPart;
}

}  // namespace pelk
