/*
 * Creates a file only where nothing stands yet, and deletes it on destruction unless Commit closed
 * it successfully. The constructor stores a failure in error_ instead of throwing. Write sends at
 * most 1 MiB per call and loops until every byte is out. Commit closes the handle and marks the
 * file kept only when that close succeeds.
 */
#include "platform/common/NewFile.h"

#include <windows.h>

#include "platform/win/WideText.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

// CREATE_NEW fails on anything at the path, a symbolic link included.
NewFile::NewFile(std::string path) : path_(std::move(path)) {
  const HANDLE file = ::CreateFileW(Widen(path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error_ = ErrnoForWindowsError(::GetLastError());
    return;
  }
  file_ = reinterpret_cast<std::intptr_t>(file);
  created_ = true;
}

NewFile::~NewFile() {
  if (file_ != -1) ::CloseHandle(AsHandle(file_));
  if (created_ && !committed_) ::DeleteFileW(Widen(path_).c_str());
}

bool NewFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD piece = size < (1u << 20) ? static_cast<DWORD>(size) : (1u << 20);
    DWORD put = 0;
    if (!::WriteFile(AsHandle(file_), data, piece, &put, nullptr)) {
      error_ = ErrnoForWindowsError(::GetLastError());
      return false;
    }
    data += put;
    size -= put;
  }
  return true;
}

bool NewFile::Commit() {
  const HANDLE file = AsHandle(file_);
  // The value -1 marks that no handle is held, so the destructor cannot close it a second time,
  // even after CloseHandle failed.
  file_ = -1;
  if (!::CloseHandle(file)) {
    error_ = ErrnoForWindowsError(::GetLastError());
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace pelk
