// What only Windows shows of the FileSystem contract: names without case,
// wildcards, system and read-only attributes and files held open. The rest of the contract is in
// FileSystemContractTest.cpp.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/ErrorNumbers.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/LauncherFiles.h"
#include "platform/RuntimeError.h"
#include "support/FailureCases.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

class WinFileSystemTest : public ::testing::Test {
 protected:
  std::string At(const std::string& relative) const { return dir_.path() + "\\" + relative; }

  void SetAttributes(const std::string& relative, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW(dir_.Native(relative).c_str(), attributes)) << relative;
  }

  FileSystem& files_ = FileSystem::Default();
  test::TempDir dir_;
};

// System files are not ordinary; names match without case and with
// wildcards, as Windows matches them.
TEST_F(WinFileSystemTest, OrdinaryFileExistsFollowsTheWindowsRules) {
  dir_.Write("acad.exe", "x");
  dir_.Write("System/pagefile.sys", "x");
  SetAttributes("System/pagefile.sys", FILE_ATTRIBUTE_SYSTEM);

  struct Case {
    const char* path;
    bool exists;
  };
  const Case cases[] = {
      {"ACAD.EXE", true},
      {"a*.exe", true},
      {"System\\pagefile.sys", false},
      {"System\\*", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files_.OrdinaryFileExists(At(c.path)), c.exists) << c.path;
  }
}

// Read-only stays behind: Windows would not rename over such a file, and a
// read-only copy could not be removed after that failure.
TEST_F(WinFileSystemTest, CopyPermissionsHandsOnTheAttributesButReadOnly) {
  dir_.Write("script", "(a)");
  dir_.Write("copy", "(a)");
  SetAttributes("script", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

  files_.CopyPermissions(At("missing"), At("copy"));
  EXPECT_EQ(::GetFileAttributesW(dir_.Native("copy").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  files_.CopyPermissions(At("script"), At("copy"));

  const DWORD attributes = ::GetFileAttributesW(dir_.Native("copy").c_str());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(attributes & FILE_ATTRIBUTE_READONLY, 0u);
  SetAttributes("script", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WinFileSystemTest, ANameTakenInAnotherCaseIsTaken) {
  dir_.Write("taken", "mine");
  EXPECT_THROW(files_.CopyToNewFile(At("taken"), At("TAKEN")), RuntimeError) << "names have no case";
  files_.MakeFolder(At("made"));
  EXPECT_THROW(files_.MakeFolder(At("MADE")), RuntimeError) << "names have no case";
  EXPECT_EQ(dir_.Read("taken"), "mine");
}

// A file Windows will not delete stops the removal, which names the file;
// what was removed before it stays removed.
TEST_F(WinFileSystemTest, RemoveTreeNamesTheFileThatCannotGo) {
  dir_.Write("made/sub/held.lsp", "x");
  const HANDLE held = ::CreateFileW(dir_.Native("made/sub/held.lsp").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  try {
    files_.RemoveTree(At("made"));
    ADD_FAILURE() << "removed a file held open without shared deletion";
  } catch (const RuntimeError& error) {
    EXPECT_NE(error.description().find("held.lsp"), std::string::npos) << error.description();
  }
  ::CloseHandle(held);
  files_.RemoveTree(At("made"));
  EXPECT_FALSE(dir_.Exists("made"));
}

// A read-only file moved aside by an update goes with the tree it is in.
TEST_F(WinFileSystemTest, RemoveTreeTakesReadOnlyFilesAlong) {
  dir_.Write("made/sub/kept.lsp", "x");
  SetAttributes("made/sub/kept.lsp", FILE_ATTRIBUTE_READONLY);
  files_.RemoveTree(At("made"));
  EXPECT_FALSE(dir_.Exists("made"));
}

TEST(WinLauncherFiles, NamesCompareWithoutCaseAndTheModulesAreDlls) {
  EXPECT_TRUE(SameFileName("Acad.LSP", "acad.lsp"));
  EXPECT_FALSE(SameFileName("acad.lsp", "acad.ls"));
  EXPECT_TRUE(IsLauncherFile("LIBPELK_UNZIP.DLL"));
  EXPECT_TRUE(IsLauncherFile(kInstanceLockName));
  EXPECT_TRUE(IsLauncherFile("PELK-LAUNCHER.LOG"));
  EXPECT_FALSE(IsLauncherFile("libpelk_unzip.so"));
  EXPECT_FALSE(IsLauncherFile("Pelk.lsp"));
}

// Windows tells a missing folder from a missing file.
TEST_F(WinFileSystemTest, ReadingInAMissingFolderNamesThePathNotFound) {
  test::ExpectFailures({
      {"read in a missing folder", [&] { files_.OpenForReading(At("NoSuchFolder\\x")); }, err::kPathNotFound,
       "NoSuchFolder"},
  });
}

}  // namespace
}  // namespace pelk
