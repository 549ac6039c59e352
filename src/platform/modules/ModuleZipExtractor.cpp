// ZipExtractor::Default(): the extractor, loaded from its module beside
// the executable when the first package is unpacked.
#include "platform/modules/ModuleZipExtractor.h"

#include <utility>

#include "platform/libzip/ZipModule.h"

namespace pelk {

// The factory name is the symbol that ZipModule.cpp exports as pelk_create_zip_extractor.
ModuleZipExtractor::ModuleZipExtractor(std::string moduleFile)
    : extractor_(std::move(moduleFile), zip_module::kFactoryName) {}

void ModuleZipExtractor::VisitEntries(const std::string& archivePath, const EntryVisitor& visit) {
  // Get() loads the module on the first call; if loading fails it throws, and the next call tries
  // again.
  extractor_.Get().VisitEntries(archivePath, visit);
}

std::optional<std::string> ModuleZipExtractor::FirstDamagedEntry(const std::string& archivePath) {
  return extractor_.Get().FirstDamagedEntry(archivePath);
}

std::string ModuleZipExtractor::ReadEntry(const std::string& archivePath, const std::string& name,
                                          std::size_t maxBytes) {
  return extractor_.Get().ReadEntry(archivePath, name, maxBytes);
}

void ModuleZipExtractor::Extract(const std::string& archivePath, const std::string& targetFolder,
                                 const EntryProgress& progress) {
  extractor_.Get().Extract(archivePath, targetFolder, progress);
}

ZipExtractor& ZipExtractor::Default() {
  // The object is constructed on the first call to Default and shared after that; the module
  // itself waits for the first method call.
  static ModuleZipExtractor extractor(PELK_ZIP_MODULE);
  return extractor;
}

}  // namespace pelk
