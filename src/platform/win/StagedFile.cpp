#include "platform/common/StagedFile.h"

#include <atomic>
#include <cerrno>
#include <windows.h>

#include "platform/win/WideText.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

constexpr int kNameAttempts = 32;

HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// Unique within the process through the counter and across processes through
// the process id; a leftover of a crashed run is stepped over by CREATE_NEW.
// The leading dot keeps the name apart from the package's own files; the
// hidden attribute is not set, since the file keeps it once in place.
std::string TemporaryNameBeside(const std::string& finalPath) {
  static std::atomic<unsigned> counter{0};
  const std::size_t separator = finalPath.find_last_of("\\/");
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  return finalPath.substr(0, nameStart) + "." + finalPath.substr(nameStart) + "." +
         std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++) + ".part";
}

}  // namespace

StagedFile::StagedFile(std::string finalPath) : finalPath_(std::move(finalPath)) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    tempPath_ = TemporaryNameBeside(finalPath_);
    const HANDLE file = ::CreateFileW(Widen(tempPath_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      file_ = reinterpret_cast<std::intptr_t>(file);
      return;
    }
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS) break;
  }
  tempPath_.clear();
  Fail(ErrnoForWindowsError(error));
}

StagedFile::~StagedFile() {
  if (file_ != -1) ::CloseHandle(AsHandle(file_));
  if (!committed_ && !tempPath_.empty()) ::DeleteFileW(Widen(tempPath_).c_str());
}

bool StagedFile::Write(const char* data, std::size_t size) {
  if (error_ != 0) return false;
  while (size > 0) {
    const DWORD piece = size < (1u << 20) ? static_cast<DWORD>(size) : (1u << 20);
    DWORD put = 0;
    if (!::WriteFile(AsHandle(file_), data, piece, &put, nullptr)) return Fail(ErrnoForWindowsError(::GetLastError()));
    data += put;
    size -= put;
  }
  return true;
}

std::optional<std::uint64_t> StagedFile::AvailableBytes() const {
  if (file_ == -1 || tempPath_.empty()) return std::nullopt;
  const std::size_t separator = tempPath_.find_last_of("\\/");
  const std::string folder = separator == std::string::npos ? "." : tempPath_.substr(0, separator + 1);
  ULARGE_INTEGER available;
  if (!::GetDiskFreeSpaceExW(Widen(folder).c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return available.QuadPart;
}

// MoveFileExW replaces an existing file in one step, where the C runtime's
// rename() refuses to.
bool StagedFile::Commit() {
  if (error_ != 0) return false;
  const HANDLE file = AsHandle(file_);
  file_ = -1;
  if (!::CloseHandle(file)) return Fail(ErrnoForWindowsError(::GetLastError()));
  const std::wstring target = Widen(finalPath_);
  if (!::MoveFileExW(Widen(tempPath_).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const DWORD error = ::GetLastError();
    // Windows says "access denied" where POSIX says "is a folder".
    const DWORD existing = ::GetFileAttributesW(target.c_str());
    const bool folder = existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return Fail(folder ? EISDIR : ErrnoForWindowsError(error));
  }
  committed_ = true;
  return true;
}

}  // namespace pelk
