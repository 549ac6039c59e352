#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ErrorNumbers.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/LauncherFiles.h"
#include "platform/RuntimeError.h"
#include "platform/common/Utf8Path.h"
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

// Hidden and system files are not ordinary; names match without case and
// with wildcards, as Windows matches them.
TEST_F(WinFileSystemTest, OrdinaryFileExistsFollowsTheWindowsRules) {
  dir_.Write("acad.exe", "x");
  dir_.Write("Hidden/desktop.ini", "x");
  dir_.Write("System/pagefile.sys", "x");
  dir_.MakeFolder("folder_named.exe");
  dir_.MakeFolder("Empty/Sub");
  SetAttributes("Hidden/desktop.ini", FILE_ATTRIBUTE_HIDDEN);
  SetAttributes("System/pagefile.sys", FILE_ATTRIBUTE_SYSTEM);

  struct Case {
    const char* path;
    bool exists;
  };
  const Case cases[] = {
      {"acad.exe", true},         {"ACAD.EXE", true},          {"a*.exe", true},
      {"Hidden\\", false},        {"Hidden\\desktop.ini", false}, {"System\\*", false},
      {"folder_named.exe", false}, {"Empty\\", false},
      {"missing", false},         {"NoSuchFolder\\", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files_.OrdinaryFileExists(At(c.path)), c.exists) << c.path;
  }
}

TEST_F(WinFileSystemTest, NamesBeyondTheCodePageTravelAsUtf8) {
  const std::string name = "Zeichnung-\xc3\xa4\xe2\x82\xac.lsp";  // "Zeichnung-ä€.lsp"
  auto writer = files_.CreateNewFile(At(name));
  writer->WriteLine("(princ)");
  writer->Close();

  EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(dir_.path() + "\\" + name)));
  EXPECT_TRUE(files_.OrdinaryFileExists(At(name)));
  files_.RemoveFile(At(name));
  EXPECT_FALSE(files_.OrdinaryFileExists(At(name)));
}

TEST_F(WinFileSystemTest, RenameReplacesAnExistingFile) {
  dir_.Write("new", "new content");
  dir_.Write("old", "old content");

  files_.Rename(At("new"), At("old"));

  EXPECT_EQ(dir_.Read("old"), "new content");
  EXPECT_FALSE(dir_.Exists("new"));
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

// A name that is taken is never reused or written through.
TEST_F(WinFileSystemTest, NewFilesRefuseATakenNameAndAppendsGoAfterTheLastByte) {
  dir_.Write("taken", "mine");
  EXPECT_THROW(files_.CreateNewFile(At("taken")), RuntimeError);
  EXPECT_THROW(files_.CopyToNewFile(At("taken"), At("TAKEN")), RuntimeError) << "names have no case";
  auto appender = files_.OpenForAppending(At("taken"));
  appender->WriteLine(" and more");
  appender->Close();
  EXPECT_EQ(dir_.Read("taken"), "mine and more\r\n");
  EXPECT_FALSE(files_.IsSymbolicLink(At("taken")));
  EXPECT_FALSE(files_.IsSymbolicLink(At("missing")));
}

TEST_F(WinFileSystemTest, MoveIntoMergesFoldersAndNamesWhatStandsInTheWay) {
  dir_.Write("from/Pelk/new.lsp", "new");
  dir_.Write("from/Pelk/sub/deep.lsp", "deep");
  dir_.Write("from/top.txt", "top");
  dir_.Write("to/Pelk/old.lsp", "old");
  dir_.Write("to/top.txt", "replaced");
  EXPECT_EQ(files_.FirstObstacle(At("from"), At("to")), "");
  files_.MoveInto(At("from"), At("to"));
  EXPECT_EQ(dir_.Read("to/Pelk/new.lsp"), "new");
  EXPECT_EQ(dir_.Read("to/Pelk/sub/deep.lsp"), "deep");
  EXPECT_EQ(dir_.Read("to/Pelk/old.lsp"), "old");
  EXPECT_EQ(dir_.Read("to/top.txt"), "top");
  EXPECT_TRUE(files_.ListFolder(At("from")).empty());

  dir_.Write("from/Pelk/sub/x.lsp", "x");
  dir_.Write("from/Pelk/other.lsp", "a file where a folder is");
  dir_.MakeFolder("to/Pelk/other.lsp");
  EXPECT_EQ(files_.FirstObstacle(At("from"), At("to")), "Pelk/other.lsp");
  dir_.Write("from/Thing/y.lsp", "y");
  dir_.Write("to/Thing", "a file where a folder goes");
  EXPECT_THROW(files_.MoveInto(At("from"), At("to")), RuntimeError);
  EXPECT_EQ(dir_.Read("to/Thing"), "a file where a folder goes");
}

TEST_F(WinFileSystemTest, FoldersAreListedMadeAndRemovedWhole) {
  files_.MakeFolder(At("made"));
  EXPECT_THROW(files_.MakeFolder(At("MADE")), RuntimeError) << "names have no case";
  dir_.Write("made/a", "1");
  dir_.Write("made/sub/b", "2");
  std::vector<std::string> names = files_.ListFolder(At("made"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "sub"}));
  EXPECT_GT(files_.FreeBytes(dir_.path()), 0u);
  files_.RemoveTree(At("made"));
  EXPECT_FALSE(dir_.Exists("made"));
  files_.RemoveTree(At("made"));  // already gone: no failure
  EXPECT_THROW(files_.ListFolder(At("made")), RuntimeError);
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

// What stands at a path, as the swap of an update needs to know it.
TEST_F(WinFileSystemTest, KindOfAndFileSizeLookAtThePathItself) {
  dir_.Write("made/a.lsp", "12345");
  SetAttributes("made/a.lsp", FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(files_.KindOf(At("made")), EntryKind::kFolder);
  EXPECT_EQ(files_.KindOf(At("made\\a.lsp")), EntryKind::kFile);
  EXPECT_EQ(files_.KindOf(At("made\\none")), EntryKind::kNothing);
  EXPECT_EQ(files_.FileSize(At("made\\a.lsp")), 5u);
  EXPECT_THROW(files_.FileSize(At("made\\none")), RuntimeError);
}

TEST(WinLauncherFiles, NamesCompareWithoutCaseAndTheModulesAreDlls) {
  EXPECT_TRUE(SameFileName("Acad.LSP", "acad.lsp"));
  EXPECT_FALSE(SameFileName("acad.lsp", "acad.ls"));
  EXPECT_TRUE(IsLauncherFile("LIBPELK_UNZIP.DLL"));
  EXPECT_TRUE(IsLauncherFile(kInstanceLockName));
  EXPECT_FALSE(IsLauncherFile("libpelk_unzip.so"));
  EXPECT_FALSE(IsLauncherFile("Pelk.lsp"));
}

TEST_F(WinFileSystemTest, FailuresRaiseNumberedErrorsNamingOperationAndPath) {
  dir_.Write("Full/file", "x");
  struct Case {
    const char* name;
    std::function<void()> call;
    std::int32_t number;
    const char* mentioned;
  };
  const Case cases[] = {
      {"delete a missing file", [&] { files_.RemoveFile(At("missing")); }, err::kFileNotFound, "Delete file"},
      {"read in a missing folder", [&] { files_.OpenForReading(At("NoSuchFolder\\x")); }, err::kPathNotFound,
       "NoSuchFolder"},
      {"remove a folder that is not empty", [&] { files_.RemoveFolder(At("Full")); }, err::kPathFileAccess,
       "Remove folder"},
      {"copy from a missing file", [&] { files_.CopyToNewFile(At("missing"), At("x")); }, err::kFileNotFound,
       "Copy file from"},
      {"a name holding a NUL", [&] { files_.RemoveFile(At(std::string("x\0y", 3))); }, err::kBadFileName, "NUL"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no RuntimeError";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), c.number) << c.name << ": " << error.description();
      EXPECT_NE(error.description().find(c.mentioned), std::string::npos) << c.name << ": " << error.description();
    }
  }
}

}  // namespace
}  // namespace pelk
