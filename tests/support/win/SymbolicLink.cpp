/*
 * Creates symbolic links through the Windows API for tests, and checks once whether the running
 * system lets them be made. Link asks CreateSymbolicLinkW for a link that needs no privileges, and
 * marks it a directory link when the target is a folder. It then confirms that the new path
 * carries a reparse point. MakeSymbolicLink turns any failure into a filesystem_error.
 * SymbolicLinksCanBeMade tries one link to an empty file in a scratch folder and keeps the answer.
 */
#include "support/SymbolicLink.h"

#include <windows.h>

#include <system_error>

#include "support/TempDir.h"

namespace pelk::test {
namespace {

bool IsLink(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.wstring().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The C++ library of mingw-w64 cannot make links; the system can, without
// privileges in developer mode.
std::error_code Link(const std::filesystem::path& target, const std::filesystem::path& link) {
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  // A link to a folder needs the directory flag; the target's kind is read before the link is
  // made.
  if (std::filesystem::is_directory(target)) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  if (!::CreateSymbolicLinkW(link.wstring().c_str(), target.wstring().c_str(), flags)) {
    return std::error_code(static_cast<int>(::GetLastError()), std::system_category());
  }
  // A reported success that left no reparse point at link is returned as operation_not_supported,
  // so a plain file is never taken for a link.
  if (!IsLink(link)) return std::make_error_code(std::errc::operation_not_supported);
  return {};
}

}  // namespace

void MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  if (const std::error_code error = Link(target, link)) {
    throw std::filesystem::filesystem_error("cannot create symlink", target, link, error);
  }
}

bool SymbolicLinksCanBeMade() {
  // The lambda runs on the first call only, and every later call returns the stored answer.
  static const bool canBeMade = [] {
    TempDir scratch;
    scratch.Write("target", "");
    return !Link(scratch.Native("target"), scratch.Native("link"));
  }();
  return canBeMade;
}

}  // namespace pelk::test
