#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/modules/MissingModule.h"
#include "platform/modules/ModuleSignatureCrypto.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

struct CallCase {
  const char* name;
  std::function<void(SignatureCrypto&, const std::string& file)> call;
};

// Signatures whose module is not there fail every call with the one clear
// error of a missing module; no signature passes for lack of a check.
TEST(ModuleSignatureCryptoTest, EveryCallThrowsAnErrorNamingTheMissingModule) {
  test::TempDir dir;
  dir.Write("package.zip", "package");
  const std::string file = dir.Native("package.zip").string();
  const CallCase cases[] = {
      {"Verify", [](SignatureCrypto& c, const std::string&) { c.Verify({}, "message", {}); }},
      {"VerifyFile", [](SignatureCrypto& c, const std::string& f) { c.VerifyFile({}, f, {}); }},
      {"HashFileBlake2b512", [](SignatureCrypto& c, const std::string& f) { c.HashFileBlake2b512(f); }},
      {"StartBlake2b512", [](SignatureCrypto& c, const std::string&) { c.StartBlake2b512(); }},
      {"Sign", [](SignatureCrypto& c, const std::string&) { c.Sign("message", {}); }},
  };
  ModuleSignatureCrypto crypto(test::kMissingModule);
  for (const CallCase& c : cases) test::ExpectMissingModuleError(c.name, [&] { c.call(crypto, file); });
}

}  // namespace
}  // namespace pelk
