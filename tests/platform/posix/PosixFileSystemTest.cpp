// What only POSIX shows of the FileSystem contract: names with case,
// permission bits and the failures of its own calls. The rest of the
// contract is in FileSystemContractTest.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ErrorNumbers.h"
#include "platform/FileSystem.h"
#include "support/FailureCases.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  // The logic's way of naming a file under the folder.
  std::string At(const std::string& relative) const { return dir_.path() + "\\" + relative; }

  FileSystem& files_ = FileSystem::Default();
  test::TempDir dir_;
};

TEST_F(PosixFileSystemTest, OrdinaryFileExistsMatchesNamesWithTheirCase) {
  dir_.Write("acad.exe", "x");
  EXPECT_FALSE(files_.OrdinaryFileExists(At("ACAD.EXE")));
}

// Only an ordinary file's bits are handed on; a link's own bits mean nothing.
TEST_F(PosixFileSystemTest, CopyPermissionsHandsOnTheBitsOfAnOrdinaryFileOnly) {
  namespace fs = std::filesystem;
  dir_.Write("script", "(a)");
  dir_.Write("copy", "(a)");
  fs::permissions(dir_.Native("script"), fs::perms::owner_read | fs::perms::others_read);
  fs::create_symlink(dir_.Native("script"), dir_.Native("link"));
  const fs::perms fresh = fs::status(dir_.Native("copy")).permissions();

  files_.CopyPermissions(At("link"), At("copy"));
  files_.CopyPermissions(At("missing"), At("copy"));
  EXPECT_EQ(fs::status(dir_.Native("copy")).permissions(), fresh);

  files_.CopyPermissions(At("script"), At("copy"));
  EXPECT_EQ(fs::status(dir_.Native("copy")).permissions(), fs::perms::owner_read | fs::perms::others_read);
}

TEST_F(PosixFileSystemTest, FailuresOfAMissingFolderOrAFolderReadAsAFile) {
  dir_.Write("Full/file", "x");
  test::ExpectFailures({
      {"write into a missing folder", [&] { files_.CreateNewFile(At("None\\file")); }, err::kFileNotFound,
       "'" + At("None\\file") + "'"},
      {"read a folder as a file",
       [&] {
         std::string line;
         files_.OpenForReading(At("Full"))->ReadLine(&line);
       },
       err::kPathFileAccess, "Read file '" + At("Full") + "'"},
  });
}

}  // namespace
}  // namespace pelk
