/*
 * Checks that a zip extractor built on a module that is not there fails each of its four calls
 * with the missing-module error, twice per call, through the shared ExpectMissingModuleError
 * helper, and that nothing gets unpacked meanwhile.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/modules/ModuleZipExtractor.h"
#include "platform/modules/MissingModule.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

namespace pelk {
namespace {

struct CallCase {
  const char* name;
  std::function<void(ZipExtractor&, const std::string& archive, const std::string& target)> call;
};

// Every call of an extractor whose module is not there fails with the same
// clear error, and stays failing when asked again.
TEST(ModuleZipExtractorTest, EveryCallThrowsAnErrorNamingTheMissingModule) {
  test::TempDir dir;
  const std::string archive = dir.Native("package.zip").string();
  // The archive is real and holds the very entry ReadEntry asks for, so a failure can only come
  // from the absent module and not from the archive.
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
  ModuleZipExtractor extractor(test::kMissingModule);
  for (const CallCase& c : cases) {
    test::ExpectMissingModuleError(c.name, [&] { c.call(extractor, archive, dir.path()); });
  }
  // Extract was given the temporary folder itself as its target, so any partial unpack would have
  // left Pelk/revision here.
  EXPECT_FALSE(dir.Exists("Pelk/revision")) << "nothing unpacked";
}

}  // namespace
}  // namespace pelk
