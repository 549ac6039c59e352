/*
 * Wraps a Win32 file handle as a ByteFile. The constructor opens the file or throws WindowsError,
 * naming the given operation and the logical path. Read returns what a single ReadFile call gave,
 * so zero means the end of the file. WriteAll loops until every byte has gone, at most
 * kLargestCall bytes per call.
 */
#include "platform/win/WinFile.h"

#include <windows.h>

#include "platform/common/NativePath.h"
#include "platform/win/WideText.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

// Larger single calls gain nothing and risk ERROR_NOT_ENOUGH_MEMORY on
// network shares.
constexpr DWORD kLargestCall = 1 << 20;

}  // namespace

WinFile::WinFile(const std::string& path, std::uint32_t access, std::uint32_t disposition,
                 std::string_view operation, std::uint32_t flags)
    : path_(path),
      // Others may read and even delete or rename the file meanwhile, as they
      // may on POSIX systems.
      handle_(::CreateFileW(Widen(NativePath(path)).c_str(), access,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL | flags, nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE) throw WindowsError(operation, path_, ::GetLastError());
}

WinFile::~WinFile() {
  if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
}

std::size_t WinFile::Read(char* buffer, std::size_t size) {
  DWORD got = 0;
  // Asking for more than kLargestCall is cut to it. The caller gets the shorter count back and
  // reads again.
  const DWORD wanted = size < kLargestCall ? static_cast<DWORD>(size) : kLargestCall;
  if (!::ReadFile(handle_, buffer, wanted, &got, nullptr)) throw WindowsError("Read file", path_, ::GetLastError());
  return got;
}

void WinFile::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD put = 0;
    const DWORD size = bytes.size() < kLargestCall ? static_cast<DWORD>(bytes.size()) : kLargestCall;
    if (!::WriteFile(handle_, bytes.data(), size, &put, nullptr)) {
      throw WindowsError("Write file", path_, ::GetLastError());
    }
    bytes.remove_prefix(put);
  }
}

void WinFile::Close() {
  // handle_ is marked closed before the result is checked, so the destructor never closes the
  // handle again after a failed Close.
  void* handle = handle_;
  handle_ = INVALID_HANDLE_VALUE;
  if (!::CloseHandle(handle)) throw WindowsError("Write file", path_, ::GetLastError());
}

std::unique_ptr<ByteFile> OpenFileForReading(const std::string& path, std::string_view operation) {
  return std::make_unique<WinFile>(path, GENERIC_READ, OPEN_EXISTING, operation);
}

}  // namespace pelk
