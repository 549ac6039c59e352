#include "platform/common/MappedFile.h"

#include <windows.h>

#include "platform/win/WinFile.h"
#include "platform/win/WindowsError.h"

namespace pelk {

MappedFile::MappedFile(const std::string& path) {
  WinFile file(path, GENERIC_READ, OPEN_EXISTING, "Open file", FILE_FLAG_SEQUENTIAL_SCAN);
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file.handle(), &size)) throw WindowsError("Read file", path, ::GetLastError());
  size_ = static_cast<std::size_t>(size.QuadPart);
  if (size_ == 0) return;  // an empty file cannot be mapped; the empty view is the content
  // The view keeps the mapping alive; both handles may close at once.
  const HANDLE mapping = ::CreateFileMappingW(file.handle(), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) throw WindowsError("Map file", path, ::GetLastError());
  data_ = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  const DWORD error = ::GetLastError();
  ::CloseHandle(mapping);
  if (data_ == nullptr) throw WindowsError("Map file", path, error);
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::UnmapViewOfFile(data_);
}

}  // namespace pelk
