// Placeholder until the libzip extractor lands.
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/ZipExtractor.h"

namespace pelk {
namespace {
class NoZip : public ZipExtractor {
 public:
  void Extract(const std::string& archive, const std::string&) override {
    throw RuntimeError(err::kObjectNotSet, "Open archive '" + archive + "': not available");
  }
};
}  // namespace
ZipExtractor& ZipExtractor::Default() {
  static NoZip zip;
  return zip;
}
}  // namespace pelk
