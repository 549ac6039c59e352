#include "support/SymbolicLink.h"

#include <windows.h>

#include <system_error>

namespace pelk::test {

// The C++ library of mingw-w64 cannot make links; the system can, without
// privileges in developer mode and under Wine.
void MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (std::filesystem::is_directory(target)) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  const std::wstring from = link.wstring();
  const std::wstring to = target.wstring();
  if (!::CreateSymbolicLinkW(from.c_str(), to.c_str(), flags)) {
    throw std::filesystem::filesystem_error("cannot create symlink", target, link,
                                            std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
  }
}

}  // namespace pelk::test
