#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/ErrorNumbers.h"
#include "platform/ProcessTable.h"
#include "platform/ProgramStarter.h"
#include "platform/RuntimeError.h"
#include "support/Eventually.h"
#include "support/NamedProcess.h"
#include "support/RecordingWebOpener.h"
#include "support/TempDir.h"
#include "sysquery/IsProcessRunning.h"

namespace pelk {
namespace {

bool Running(const std::string& imageName) {
  return modVarious::IsProcessRunning(ProcessTable::Default(), imageName) == kTrue;
}

// Windows compares file names without case: the table hands names over in
// lower case, as the launcher asks for them.
TEST(WinProcessesTest, AProgramStartedInCapitalsIsFoundInLowerCase) {
  test::TempDir dir;
  test::NamedProcess acad(dir.path(), "ACAD.EXE");
  EXPECT_TRUE(Running("acad.exe"));
  acad.End();
  EXPECT_FALSE(Running("acad.exe"));
}

TEST(WinProcessesTest, StartProgramRunsTheFileAndReturnsAtOnce) {
  test::TempDir dir;
  // Leaves a copy of the sleeping program under AutoCAD's name.
  test::NamedProcess(dir.path(), "acad.exe").End();
  const std::string program = dir.path() + "\\acad.exe";

  const auto started = std::chrono::steady_clock::now();
  ProgramStarter::Default().StartProgram(program);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(Running("acad.exe"));
  std::system("taskkill /F /IM acad.exe >NUL 2>&1");
}

TEST(WinProcessesTest, AProgramThatCannotStartRaisesNamingIt) {
  test::TempDir dir;
  try {
    ProgramStarter::Default().StartProgram(dir.path() + "\\acad.exe");
    ADD_FAILURE() << "no RuntimeError";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), err::kProgramStart);
    EXPECT_NE(error.description().find(dir.path() + "\\acad.exe"), std::string::npos) << error.description();
  }
}

// The shell hands the address to the program set up for http addresses,
// here a stand-in that records it.
TEST(WinProcessesTest, WebAddressesGoToTheUsersBrowserUnchanged) {
  test::TempDir dir;
  test::RecordingWebOpener browser(dir.path());
  const std::string url = "http://127.0.0.1:9/vault/repository/Pelk/index.html?lang=en&from=launcher";

  ProgramStarter::Default().OpenWebAddress(url);

  EXPECT_TRUE(test::Eventually([&] { return dir.Exists("opened") && dir.Read("opened") == url + "|"; }))
      << (dir.Exists("opened") ? dir.Read("opened") : "nothing opened");
}

}  // namespace
}  // namespace pelk
