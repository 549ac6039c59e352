#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/AppFolder.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/modules/ModuleZipExtractor.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

namespace pelk {
namespace {

constexpr char kMissingModule[] = "pelk-no-such-module";

struct CallCase {
  const char* name;
  std::function<void(ZipExtractor&, const std::string& archive, const std::string& target)> call;
};

// Every call of an extractor whose module is not there fails with the same
// clear error, and stays failing when asked again.
TEST(ModuleZipExtractorTest, EveryCallThrowsAnErrorNamingTheMissingModule) {
  test::TempDir dir;
  const std::string archive = dir.Native("package.zip").string();
  test::MakeZip(archive, {test::File("Pelk/revision", "12")});
  const CallCase cases[] = {
      {"VisitEntries",
       [](ZipExtractor& zip, const std::string& a, const std::string&) {
         zip.VisitEntries(a, [](const ArchiveEntry&) { return true; });
       }},
      {"FirstDamagedEntry",
       [](ZipExtractor& zip, const std::string& a, const std::string&) { zip.FirstDamagedEntry(a); }},
      {"ReadEntry",
       [](ZipExtractor& zip, const std::string& a, const std::string&) { zip.ReadEntry(a, "Pelk/revision", 2); }},
      {"Extract", [](ZipExtractor& zip, const std::string& a, const std::string& t) { zip.Extract(a, t); }},
  };
  ModuleZipExtractor extractor(kMissingModule);
  for (const CallCase& c : cases) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
      try {
        c.call(extractor, archive, dir.path());
        ADD_FAILURE() << c.name << " went through without its module";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::kCannotCreateObject) << c.name;
        EXPECT_EQ(e.description().rfind("Load module '" + ApplicationFolder(), 0), 0u) << e.description();
        EXPECT_NE(e.description().find(std::string(kMissingModule) + "': "), std::string::npos) << e.description();
      }
    }
  }
  EXPECT_FALSE(dir.Exists("Pelk/revision")) << "nothing unpacked";
}

}  // namespace
}  // namespace pelk
