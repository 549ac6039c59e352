/*
 * Tests that IsProcessRunning, given the default process table, reports a process only under its
 * exact image name. Each test starts helper processes of a chosen name in a temporary folder
 * through NamedProcess, then asks through Running. The cases cover letter case, prefixes, suffixes
 * and the empty name, a name longer than 15 characters, and two processes sharing one name.
 */
#include <gtest/gtest.h>

#include "platform/ProcessTable.h"
#include "support/NamedProcess.h"
#include "support/TempDir.h"
#include "sysquery/IsProcessRunning.h"

namespace pelk {
namespace {

using modVarious::IsProcessRunning;

// Wraps the query so that every check uses ProcessTable::Default().
Flag Running(const std::string& name) { return IsProcessRunning(ProcessTable::Default(), name); }

TEST(IsProcessRunningTest, OnlyTheExactCaseSensitiveImageNameMatches) {
  test::TempDir dir;
  test::NamedProcess acad(dir.path(), "acad.exe");

  EXPECT_EQ(Running("acad.exe"), kTrue);
  for (const char* other : {"ACAD.EXE", "Acad.exe", "acad", "cad.exe", "acad.exe2", "xacad.exe",
                            "acad.ex", ""}) {
    EXPECT_EQ(Running(other), kFalse) << other;
  }
  acad.End();
  EXPECT_EQ(Running("acad.exe"), kFalse) << "an ended process no longer counts";
}

TEST(IsProcessRunningTest, NamesLongerThanTheKernelsShortNameMatchWhole) {
  test::TempDir dir;
  const std::string longName = "pelk-long-process-name.exe";  // 26 characters
  test::NamedProcess process(dir.path(), longName);

  EXPECT_EQ(Running(longName), kTrue);
  // The first 15 characters, 'pelk-long-proce', must answer kFalse; only the whole 26-character
  // name matches.
  EXPECT_EQ(Running(longName.substr(0, 15)), kFalse) << "the cut short name is not the image name";
  EXPECT_EQ(Running(longName + "x"), kFalse);
}

TEST(IsProcessRunningTest, SeveralProcessesOfTheNameAnswerTrue) {
  test::TempDir dir;
  // Separate subfolders let two executables of one name exist side by side.
  test::NamedProcess first(dir.path() + "/one", "acad.exe");
  test::NamedProcess second(dir.path() + "/two", "acad.exe");
  EXPECT_EQ(Running("acad.exe"), kTrue);
}

}  // namespace
}  // namespace pelk
