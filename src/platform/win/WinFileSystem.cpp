#include "platform/win/WinFileSystem.h"

#include <windows.h>

#include "platform/BufferedTextFile.h"
#include "platform/NativePath.h"
#include "platform/win/WideText.h"
#include "platform/win/WinFile.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool AnyOrdinaryFileMatches(const std::wstring& pattern) {
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool ordinary = false;
  do {
    ordinary = (found.dwFileAttributes & kNotOrdinary) == 0;
  } while (!ordinary && ::FindNextFileW(search, &found));
  ::FindClose(search);
  return ordinary;
}

}  // namespace

FileSystem& FileSystem::Default() {
  static WinFileSystem files;
  return files;
}

bool WinFileSystem::OrdinaryFileExists(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  std::string native = NativePath(path);
  if (native.ends_with('\\')) native += '*';
  return AnyOrdinaryFileMatches(Widen(native));
}

std::unique_ptr<LineReader> WinFileSystem::OpenForReading(const std::string& path) {
  return MakeLineReader(std::make_unique<WinFile>(path, GENERIC_READ, OPEN_EXISTING, "Open file for reading"));
}

std::unique_ptr<TextWriter> WinFileSystem::OpenForWriting(const std::string& path) {
  return MakeTextWriter(std::make_unique<WinFile>(path, GENERIC_WRITE, CREATE_ALWAYS, "Open file for writing"));
}

std::unique_ptr<TextWriter> WinFileSystem::OpenForAppending(const std::string& path) {
  return MakeTextWriter(std::make_unique<WinFile>(path, FILE_APPEND_DATA, OPEN_ALWAYS, "Open file for appending"));
}

void WinFileSystem::CopyFileTo(const std::string& from, const std::string& to) {
  WinFile source(from, GENERIC_READ, OPEN_EXISTING, "Copy file from");
  WinFile target(to, GENERIC_WRITE, CREATE_ALWAYS, "Copy file to");
  CopyAllBytes(source, target);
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

}  // namespace pelk
