/*
 * Tests the POSIX ProgramStarter: it starts a program without a shell and without waiting, raises
 * an error naming the path when a start fails, passes a web address to xdg-open as one argument,
 * and hands the child only descriptors 0 to 2. The started processes outlive the call, so the
 * scripts leave marker files that the tests poll for.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/ErrorNumbers.h"
#include "platform/ProgramStarter.h"
#include "platform/RuntimeError.h"
#include "support/NamedProcess.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

// Polls up to 1000 times at 5 ms, about five seconds, then checks once more, so a file that
// appears during the last sleep still counts.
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
  // The script sleeps one second before writing marker into dir, one level above folder, so a
  // starter that waited for it could not meet the one-second bound checked below.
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
  // One path names no file and the other a plain text file that is no program; each must raise
  // kProgramStart with the full path in its description.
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
  // Renamed into place so that the test never reads a half-written file.
  test::WriteScript(dir.path() + "/bin/xdg-open", "printf '%s|' \"$@\" > \"" + dir.path() + "/opening\" && mv \"" +
                                                      dir.path() + "/opening\" \"" + dir.path() + "/opened\"");
  // With the fake xdg-open first on PATH, the opener writes each argument followed by '|' into
  // opened; PATH is restored as soon as the call returns.
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (dir.path() + "/bin:" + oldPath).c_str(), 1);

  ProgramStarter::Default().OpenWebAddress("http://127.0.0.1/a b?x=1&y=$(id)");
  ::setenv("PATH", oldPath.c_str(), 1);

  ASSERT_TRUE(WaitForFile(dir, "opened"));
  // Exactly one trailing '|' shows the address arrived as a single argument, with its blank and
  // shell characters unexpanded.
  EXPECT_EQ(dir.Read("opened"), "http://127.0.0.1/a b?x=1&y=$(id)|");
}

std::set<std::string> OpenDescriptors(const std::string& pid) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + pid + "/fd")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Descriptors the launcher holds without close-on-exec (as libraries leave
// them: sockets, shared memory, files) must not reach the started program,
// where they would keep the launcher's helpers alive.
TEST(PosixProgramStarterTest, TheStartedProgramHoldsOnlyStandardInputOutputAndError) {
  test::TempDir dir;
  dir.Write("held.txt", "held open");
  // The file and both socket ends are opened without close-on-exec, so only the starter's own
  // handling can keep them out of the child; they are closed once the program has started.
  const int file = ::open((dir.path() + "/held.txt").c_str(), O_RDONLY);
  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  ASSERT_GE(file, 0);
  test::WriteScript(dir.path() + "/acad.exe", "echo $$ > \"$(dirname \"$0\")/pid.tmp\"; "
                                              "mv \"$(dirname \"$0\")/pid.tmp\" \"$(dirname \"$0\")/pid\"; "
                                              "exec sleep 30");

  ProgramStarter::Default().StartProgram(dir.path() + "\\acad.exe");
  ::close(file);
  ::close(sockets[0]);
  ::close(sockets[1]);

  ASSERT_TRUE(WaitForFile(dir, "pid"));
  std::string pid = dir.Read("pid");
  pid.erase(pid.find_last_not_of('\n') + 1);
  // The script has replaced itself with sleep once its command line says so.
  std::string commandLine;
  // Until the exec has happened, /proc would still show the shell's descriptors, so this waits,
  // for up to about five seconds, for the first command-line argument to begin with sleep.
  for (int i = 0; i < 1000 && commandLine.rfind("sleep", 0) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream file("/proc/" + pid + "/cmdline");
    std::getline(file, commandLine, '\0');
  }
  EXPECT_EQ(OpenDescriptors(pid), std::set<std::string>({"0", "1", "2"}));
  ::kill(std::stoi(pid), SIGKILL);
}

}  // namespace
}  // namespace pelk
