// ZipExtractor::Default(): the libzip extractor, loaded from its module beside
// the executable when the first package is unpacked.
#include <memory>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/ZipExtractor.h"
#include "platform/libzip/ZipModule.h"
#include "platform/posix/ModuleLoader.h"

namespace pelk {
namespace {

// Forwards every call to an extractor made by the zip module's factory, which is loaded on the
// first call.
class ModuleZipExtractor : public ZipExtractor {
 public:
  std::vector<ArchiveEntry> ListEntries(const std::string& archivePath) override {
    return Loaded().ListEntries(archivePath);
  }
  std::optional<std::string> FirstDamagedEntry(const std::string& archivePath) override {
    return Loaded().FirstDamagedEntry(archivePath);
  }
  std::string ReadEntry(const std::string& archivePath, const std::string& name,
                        std::size_t maxBytes) override {
    return Loaded().ReadEntry(archivePath, name, maxBytes);
  }
  using ZipExtractor::Extract;
  void Extract(const std::string& archivePath, const std::string& targetFolder,
               const EntryProgress& progress) override {
    Loaded().Extract(archivePath, targetFolder, progress);
  }

 private:
  ZipExtractor& Loaded() {
    if (!extractor_) {
      // FindModuleFunction fills failure with the reason when it returns null.
      std::string failure;
      const auto factory = reinterpret_cast<zip_module::Factory>(
          FindModuleFunction(PELK_ZIP_MODULE, zip_module::kFactoryName, &failure));
      // extractor_ stays empty after this throw, so the next call tries to load the module again.
      if (factory == nullptr) throw RuntimeError(err::kCannotCreateObject, "Unpack archive: " + failure);
      // The factory's extractor belongs to the caller, so the unique_ptr takes ownership of it.
      extractor_.reset(factory());
    }
    return *extractor_;
  }

  std::unique_ptr<ZipExtractor> extractor_;
};

}  // namespace

ZipExtractor& ZipExtractor::Default() {
  // One extractor is shared by every caller, so the module is looked up at most until its first
  // success.
  static ModuleZipExtractor extractor;
  return extractor;
}

}  // namespace pelk
