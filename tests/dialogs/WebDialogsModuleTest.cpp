#include <QString>
#include <QWidget>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "dialogs/WebDialogs.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

bool IsMapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  const std::string all(std::istreambuf_iterator<char>(maps), {});
  return all.find(library) != std::string::npos;
}

// This executable does not link the web engine; only the dialogs module does.
TEST(WebDialogsModuleTest, WebEngineIsLoadedOnFirstUseOfADialogOnly) {
  QWidget owner;
  const std::unique_ptr<WebDialogs> dialogs = CreateWebDialogs(&owner);
  EXPECT_FALSE(IsMapped("libQt6WebEngineCore"));
  EXPECT_FALSE(IsMapped("libpelk_webdialogs"));

  dialogs->SetViewerCaption("Online Documendation");
  EXPECT_TRUE(IsMapped("libQt6WebEngineCore"));
  EXPECT_TRUE(IsMapped("libpelk_webdialogs"));
}

struct BrokenModuleCase {
  const char* name;
  const char* content;  // nullptr: no module file at all
};

class BrokenModuleTest : public ::testing::TestWithParam<BrokenModuleCase> {};

TEST_P(BrokenModuleTest, FirstUseFailsNamingTheModulesPath) {
  test::TempDir folder;
  if (GetParam().content != nullptr) folder.Write("libpelk_webdialogs.so", GetParam().content);
  QWidget owner;
  const std::unique_ptr<WebDialogs> dialogs = CreateWebDialogs(&owner, QString::fromStdString(folder.path()));
  try {
    dialogs->SetTermsCaption("Terms of use");
    FAIL() << "no failure";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), err::kCannotCreateObject);
    EXPECT_NE(error.description().find(folder.path() + "/libpelk_webdialogs.so"), std::string::npos)
        << error.description();
  }
}

INSTANTIATE_TEST_SUITE_P(Loading, BrokenModuleTest,
                         ::testing::Values(BrokenModuleCase{"module_missing", nullptr},
                                           BrokenModuleCase{"file_is_no_library", "not a shared object"}),
                         [](const ::testing::TestParamInfo<BrokenModuleCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pelk
