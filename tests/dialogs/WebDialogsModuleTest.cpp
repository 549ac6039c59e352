/*
 * Tests that the web dialogs live in a separately loaded module. The main window starts with
 * neither the web engine nor the module mapped into the process, and the first dialog call maps
 * both. A missing module file, or one that is no library, makes that first call throw a
 * cannot-create-object error naming the module's full path.
 */
#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "dialogs/WebDialogs.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/UserRights.h"
#include "support/Form1Fixture.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

// Reads the process's list of memory mappings and reports whether any mapped path contains
// library.
bool IsMapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  const std::string all(std::istreambuf_iterator<char>(maps), {});
  return all.find(library) != std::string::npos;
}

class WebDialogsModuleTest : public test::Form1Fixture {};

// This executable does not link the web engine; only the dialogs module does.
TEST_F(WebDialogsModuleTest, WebEngineIsLoadedOnFirstUseOfADialogNotAtStartUp) {
  // Recorded before anything is loaded, because first use sets this variable when running as root,
  // and a value set beforehand would hide that.
  const bool sandboxPreset = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
  Form1& window = Load();
  window.show();
  // Lets the shown window handle its pending events before the mappings are read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(IsMapped("libQt6WebEngineCore"));
  EXPECT_FALSE(IsMapped("libpelk_webdialogs"));

  window.SetViewerCaption("Online Documendation");
  EXPECT_TRUE(IsMapped("libQt6WebEngineCore"));
  EXPECT_TRUE(IsMapped("libpelk_webdialogs"));
  // The engine's sandbox cannot start for root; it is turned off for root only.
  if (!sandboxPreset) {
    EXPECT_EQ(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), RunsAsSuperuser());
  }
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
  // The folder is where the module is looked for. Creating the dialogs object does not fail; the
  // first dialog call does.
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
