/*
 * Reads and sets Windows file attributes in place of POSIX permission bits. AccessOf keeps only
 * the hidden, system, archive and not-content-indexed attributes, and gives 0 when the attributes
 * cannot be read. Each setter adds one attribute to the existing ones and confirms it by reading
 * the attributes back.
 */
#include "support/FileAccess.h"

#include <windows.h>

namespace pelk::test {

std::uint32_t AccessOf(const std::filesystem::path& path) {
  constexpr DWORD kKept =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & kKept;
}

bool GiveUnusualAccess(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return ::SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED) &&
         (AccessOf(path) & FILE_ATTRIBUTE_NOT_CONTENT_INDEXED) != 0;
}

bool HideFile(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return ::SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN) &&
         (::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0;
}

}  // namespace pelk::test
