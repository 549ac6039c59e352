#include <windows.h>

#include "platform/AppFolder.h"
#include "platform/win/WideText.h"

namespace pelk {

std::string ApplicationFolder() {
  // Paths may be longer than MAX_PATH; the buffer grows until the name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  path.erase(path.rfind(L'\\'));
  return Narrow(path);
}

}  // namespace pelk
