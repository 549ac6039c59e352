#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/ErrorNumbers.h"
#include "platform/ProgramStarter.h"
#include "platform/RuntimeError.h"
#include "support/NamedProcess.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

bool WaitForFile(const test::TempDir& dir, const std::string& name) {
  for (int i = 0; i < 1000 && !dir.Exists(name); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return dir.Exists(name);
}

TEST(PosixProgramStarterTest, StartsTheProgramWithoutAShellAndReturnsAtOnce) {
  test::TempDir dir;
  // A folder name with blanks and shell characters must not change what runs.
  const std::string folder = dir.path() + "/Auto CAD; $(touch pwned)";
  test::WriteScript(folder + "/start-me.exe", "sleep 1; echo started > \"$(dirname \"$0\")/../marker\"");

  const auto before = std::chrono::steady_clock::now();
  ProgramStarter::Default().StartProgram(folder + "\\start-me.exe");
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1))
      << "the launcher must not wait for the program";
  EXPECT_TRUE(WaitForFile(dir, "marker"));
  EXPECT_FALSE(dir.Exists("pwned"));
}

TEST(PosixProgramStarterTest, AProgramThatCannotStartRaisesNamingIt) {
  test::TempDir dir;
  dir.Write("not-executable.exe", "plain text");
  for (const std::string& path : {dir.path() + "\\missing.exe", dir.path() + "\\not-executable.exe"}) {
    try {
      ProgramStarter::Default().StartProgram(path);
      ADD_FAILURE() << "no failure for " << path;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), err::kProgramStart);
      EXPECT_NE(error.description().find(path), std::string::npos) << error.description();
    }
  }
}

TEST(PosixProgramStarterTest, WebAddressesGoToTheDesktopsOpenerAsOneArgument) {
  test::TempDir dir;
  test::WriteScript(dir.path() + "/bin/xdg-open", "printf '%s|' \"$@\" > \"" + dir.path() + "/opened\"");
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (dir.path() + "/bin:" + oldPath).c_str(), 1);

  ProgramStarter::Default().OpenWebAddress("http://127.0.0.1/a b?x=1&y=$(id)");
  ::setenv("PATH", oldPath.c_str(), 1);

  ASSERT_TRUE(WaitForFile(dir, "opened"));
  EXPECT_EQ(dir.Read("opened"), "http://127.0.0.1/a b?x=1&y=$(id)|");
}

}  // namespace
}  // namespace pelk
