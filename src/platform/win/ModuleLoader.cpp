#include "platform/modules/ModuleLoader.h"

#include <windows.h>

#include "platform/AppFolder.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/win/WideText.h"
#include "platform/win/WindowsError.h"

namespace pelk {

void* LoadModuleFunction(const std::string& moduleFile, const char* function) {
  const std::string path = ApplicationFolder() + "\\" + moduleFile;
  // The full path keeps the search from looking anywhere but beside the
  // executable; never unloaded, as what the module makes lives on.
  const HMODULE module = ::LoadLibraryExW(Widen(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  FARPROC found = module != nullptr ? ::GetProcAddress(module, function) : nullptr;
  if (found == nullptr) {
    throw RuntimeError(err::kCannotCreateObject,
                       SystemFailureDescription("Load module", path, WindowsErrorText(::GetLastError())));
  }
  return reinterpret_cast<void*>(found);
}

}  // namespace pelk
