#include "platform/modules/ModuleLoader.h"

#include <dlfcn.h>

#include "platform/AppFolder.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk {

void* LoadModuleFunction(const std::string& moduleFile, const char* function) {
  const std::string path = ApplicationFolder() + "/" + moduleFile;
  // Never unloaded: what the module makes lives until the program ends.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* found = module != nullptr ? ::dlsym(module, function) : nullptr;
  if (found == nullptr) {
    throw RuntimeError(err::kCannotCreateObject, SystemFailureDescription("Load module", path, ::dlerror()));
  }
  return found;
}

}  // namespace pelk
