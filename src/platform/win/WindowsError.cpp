/*
 * Turns Win32 error codes into three forms: the program's error numbers, errno values and the
 * system's message text. WindowsError joins the number and the text in a RuntimeError. The two
 * code maps are kept apart and differ. ERROR_DIRECTORY is a path not found in one map and ENOTDIR
 * in the other. Any code a map does not list falls to its catch-all.
 */
#include "platform/win/WindowsError.h"

#include <cerrno>
#include <windows.h>

#include "platform/ErrorNumbers.h"
#include "platform/win/WideText.h"

namespace pelk {
namespace {

// Codes not listed here, such as sharing violations, become kPathFileAccess.
std::int32_t NumberFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return err::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return err::kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return err::kPermissionDenied;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return err::kFileExists;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return err::kDiskFull;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
      return err::kDeviceIo;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return err::kBadFileName;
    default:
      return err::kPathFileAccess;
  }
}

}  // namespace

// Codes not listed here become EIO.
int ErrnoForWindowsError(std::uint32_t error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    // A missing DLL or entry point maps to ENOEXEC.
    case ERROR_MOD_NOT_FOUND:
    case ERROR_PROC_NOT_FOUND:
      return ENOEXEC;
    default:
      return EIO;
  }
}

std::string WindowsErrorText(std::uint32_t error) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text itself, so it must be freed with LocalFree.
  // Language 0 lets the system choose the language.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length != 0 ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) ::LocalFree(buffer);
  // System messages end in CR LF, sometimes after a space, and all of these are cut off.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  // A code the system has no text for gives, for example, "system error 1234".
  return text.empty() ? "system error " + std::to_string(error) : Narrow(text);
}

RuntimeError WindowsError(std::string_view operation, std::string_view path, std::uint32_t error) {
  return RuntimeError(NumberFor(error), SystemFailureDescription(operation, path, WindowsErrorText(error)));
}

}  // namespace pelk
