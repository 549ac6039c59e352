#pragma once

#include "platform/ZipExtractor.h"
#include "platform/modules/ModuleObject.h"

namespace pelk {

// The extractor of the module moduleFile beside the executable,
// loaded when the first archive is read. Every call throws RuntimeError
// err::kCannotCreateObject naming the module's path when the module cannot
// be loaded, and otherwise does what the module's extractor does.
class ModuleZipExtractor : public ZipExtractor {
 public:
  explicit ModuleZipExtractor(std::string moduleFile);

  void VisitEntries(const std::string& archivePath, const EntryVisitor& visit) override;
  std::optional<std::string> FirstDamagedEntry(const std::string& archivePath) override;
  std::string ReadEntry(const std::string& archivePath, const std::string& name, std::size_t maxBytes) override;
  using ZipExtractor::Extract;
  void Extract(const std::string& archivePath, const std::string& targetFolder,
               const EntryProgress& progress) override;

 private:
  ModuleObject<ZipExtractor> extractor_;
};

}  // namespace pelk
