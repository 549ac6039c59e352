#include "platform/ModuleLoader.h"

#include <dlfcn.h>

#include "platform/AppFolder.h"

namespace pelk {

void* FindModuleFunction(const std::string& moduleFile, const char* function, std::string* failure) {
  const std::string path = ApplicationFolder() + "/" + moduleFile;
  // Never unloaded: what the module makes lives until the program ends.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* found = module != nullptr ? ::dlsym(module, function) : nullptr;
  if (found == nullptr) *failure = "cannot load the module " + path + ": " + ::dlerror();
  return found;
}

}  // namespace pelk
