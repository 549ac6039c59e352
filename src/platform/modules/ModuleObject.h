#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/modules/ModuleLoader.h"

namespace pelk {

// The one object of Interface that a module beside the executable makes
// through its factory function, a function without arguments that returns a
// new Interface owned by the caller. The module is loaded on first use, so
// that its libraries cost nothing at start-up.
template <typename Interface>
class ModuleObject {
 public:
  ModuleObject(std::string moduleFile, const char* factoryName)
      : moduleFile_(std::move(moduleFile)), factoryName_(factoryName) {}

  // The object, made on the first call and kept for the rest of the run.
  // Throws like LoadModuleFunction when the module cannot be loaded; the
  // next call tries again.
  Interface& Get() {
    if (!object_) {
      using Factory = Interface* (*)();
      const auto factory = reinterpret_cast<Factory>(LoadModuleFunction(moduleFile_, factoryName_));
      object_.reset(factory());
    }
    return *object_;
  }

 private:
  std::string moduleFile_;
  const char* factoryName_;
  std::unique_ptr<Interface> object_;
};

}  // namespace pelk
