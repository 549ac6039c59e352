#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/ErrorNumbers.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeError.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  // The logic's way of naming a file under the folder.
  std::string At(const std::string& relative) const { return dir_.path() + "\\" + relative; }

  std::vector<std::string> Lines(const std::string& relative, bool* lastEnded = nullptr) {
    const auto reader = files_.OpenForReading(At(relative));
    std::vector<std::string> lines;
    for (std::string line; reader->ReadLine(&line);) lines.push_back(line);
    if (lastEnded != nullptr) *lastEnded = reader->LastLineEnded();
    return lines;
  }

  FileSystem& files_ = FileSystem::Default();
  test::TempDir dir_;
};

TEST_F(PosixFileSystemTest, OrdinaryFileExistsFollowsTheOrdinaryFileRules) {
  dir_.Write("acad.exe", "x");
  dir_.Write(".hidden", "x");
  dir_.MakeFolder("folder_named.exe");
  dir_.Write("Pelk/revision", "12");
  dir_.MakeFolder("Empty/Sub");
  dir_.Write("OnlyHidden/.secret", "x");
  dir_.Write("Deep/Sub/file", "x");

  struct Case {
    const char* path;
    bool exists;
  };
  const Case cases[] = {
      {"acad.exe", true},           {"ACAD.EXE", false},        {".hidden", false},
      {"folder_named.exe", false},  {"missing", false},         {"Pelk\\revision", true},
      {"Pelk\\", true},             {"Pelk\\*", true},          {"Empty\\", false},
      {"Empty\\*", false},          {"OnlyHidden\\", false},    {"Deep\\", false},
      {"NoSuchFolder\\", false},    {"NoSuchFolder\\file", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files_.OrdinaryFileExists(At(c.path)), c.exists) << c.path;
  }
  EXPECT_TRUE(files_.OrdinaryFileExists(dir_.path() + "\\")) << "the folder itself holds acad.exe";
  EXPECT_FALSE(files_.OrdinaryFileExists(At(std::string("acad.exe\0x", 10)))) << "no name holds a NUL";
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  bool lastEnded;
};

class LineReading : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReading, SplitsAtCrLfAndLoneCrOnly) {
  test::TempDir dir;
  dir.Write("text", GetParam().bytes);
  const auto reader = FileSystem::Default().OpenForReading(dir.path() + "\\text");
  std::vector<std::string> lines;
  for (std::string line; reader->ReadLine(&line);) lines.push_back(line);
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_EQ(reader->LastLineEnded(), GetParam().lastEnded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineReading,
    ::testing::Values(LineCase{"empty_file", "", {}, false},
                      LineCase{"crlf_lines", "a\r\nb\r\n", {"a", "b"}, true},
                      LineCase{"no_final_break", "a\r\nb", {"a", "b"}, false},
                      LineCase{"lone_cr_ends_a_line", "a\rb\r", {"a", "b"}, true},
                      LineCase{"lone_lf_stays_in_the_line", "a\nb\r\n", {"a\nb"}, true},
                      LineCase{"empty_lines", "\r\n\r\nx", {"", "", "x"}, false},
                      LineCase{"cr_cr_is_two_lines", "a\r\rb", {"a", "", "b"}, false},
                      LineCase{"only_a_break", "\r\n", {""}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PosixFileSystemTest, LinesLongerThanTheReadBufferArriveWhole) {
  const std::string longLine(200 * 1024, 'x');
  dir_.Write("long", longLine + "\r\n" + longLine + "\r" + "\n" + "end");
  EXPECT_EQ(Lines("long"), (std::vector<std::string>{longLine, longLine, "end"}));
}

TEST_F(PosixFileSystemTest, WritersEndLinesWithCrLfAndAppendAfterTheLastByte) {
  auto writer = files_.CreateNewFile(At("out"));
  writer->WriteLine("first");
  writer->Write("raw");
  writer->Close();
  auto appender = files_.OpenForAppending(At("out"));
  appender->WriteLine("second");
  appender->Close();
  EXPECT_EQ(dir_.Read("out"), "first\r\nrawsecond\r\n");
}

// A link planted where the launcher writes must never carry its bytes to the
// link's target, nor may a name that is already taken be reused.
TEST_F(PosixFileSystemTest, NewFilesAndAppendsNeverGoThroughALink) {
  dir_.Write("elsewhere", "theirs");
  dir_.Write("taken", "mine");
  std::filesystem::create_symlink(dir_.Native("elsewhere"), dir_.Native("link"));
  EXPECT_THROW(files_.CreateNewFile(At("link")), RuntimeError);
  EXPECT_THROW(files_.CreateNewFile(At("taken")), RuntimeError);
  EXPECT_THROW(files_.CopyToNewFile(At("taken"), At("link")), RuntimeError);
  EXPECT_THROW(files_.OpenForAppending(At("link")), RuntimeError);
  EXPECT_EQ(dir_.Read("elsewhere"), "theirs");
  EXPECT_EQ(dir_.Read("taken"), "mine");
  EXPECT_TRUE(files_.IsSymbolicLink(At("link")));
  EXPECT_FALSE(files_.IsSymbolicLink(At("taken")));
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

// A link is reported as one, never looked through; hidden files count.
TEST_F(PosixFileSystemTest, KindOfAndFileSizeLookAtThePathItself) {
  dir_.Write("made/.a.lsp", "12345");
  std::filesystem::create_directory_symlink(dir_.Native("made"), dir_.Native("link"));
  EXPECT_EQ(files_.KindOf(At("made")), EntryKind::kFolder);
  EXPECT_EQ(files_.KindOf(At("made\\.a.lsp")), EntryKind::kFile);
  EXPECT_EQ(files_.KindOf(At("link")), EntryKind::kLink);
  EXPECT_EQ(files_.KindOf(At("made\\none")), EntryKind::kNothing);
  EXPECT_EQ(files_.FileSize(At("made\\.a.lsp")), 5u);
  EXPECT_THROW(files_.FileSize(At("made\\none")), RuntimeError);
}

TEST_F(PosixFileSystemTest, MoveIntoMergesFoldersAndRefusesALinkInTheWay) {
  dir_.Write("from/Pelk/new.lsp", "new");
  dir_.Write("from/Pelk/sub/deep.lsp", "deep");
  dir_.Write("from/top.txt", "top");
  dir_.Write("to/Pelk/old.lsp", "old");
  dir_.Write("to/top.txt", "replaced");
  files_.MoveInto(At("from"), At("to"));
  EXPECT_EQ(dir_.Read("to/Pelk/new.lsp"), "new");
  EXPECT_EQ(dir_.Read("to/Pelk/sub/deep.lsp"), "deep");
  EXPECT_EQ(dir_.Read("to/Pelk/old.lsp"), "old");
  EXPECT_EQ(dir_.Read("to/top.txt"), "top");
  EXPECT_TRUE(files_.ListFolder(At("from")).empty());

  dir_.Write("from/Linked/x.lsp", "x");
  dir_.MakeFolder("outside");
  std::filesystem::create_symlink(dir_.Native("outside"), dir_.Native("to/Linked"));
  EXPECT_THROW(files_.MoveInto(At("from"), At("to")), RuntimeError);
  EXPECT_TRUE(files_.ListFolder(At("outside")).empty());

  files_.RemoveTree(At("to"));
  EXPECT_FALSE(dir_.Exists("to"));
  EXPECT_TRUE(dir_.Exists("outside")) << "a link inside is removed, not followed";
}

TEST_F(PosixFileSystemTest, CopyRenameDeleteAndRemoveWork) {
  dir_.Write("a", "bytes");
  dir_.Write("b", "older and longer");
  files_.CopyToNewFile(At("a"), At("new"));
  EXPECT_EQ(dir_.Read("new"), "bytes");
  files_.Rename(At("new"), At("b"));
  files_.Rename(At("b"), At("c"));
  EXPECT_FALSE(dir_.Exists("b"));
  EXPECT_EQ(dir_.Read("c"), "bytes");
  files_.RemoveFile(At("c"));
  EXPECT_FALSE(dir_.Exists("c"));
  dir_.MakeFolder("gone");
  files_.RemoveFolder(At("gone"));
  EXPECT_FALSE(dir_.Exists("gone"));
}

TEST_F(PosixFileSystemTest, FailuresRaiseNumberedErrorsNamingOperationAndPath) {
  dir_.Write("Full/file", "x");
  struct Case {
    const char* what;
    std::function<void()> act;
    std::int32_t number;
    std::string mention;
  };
  const Case cases[] = {
      {"open a missing file", [&] { files_.OpenForReading(At("missing")); }, err::kFileNotFound,
       "Open file for reading '" + At("missing") + "'"},
      {"delete a missing file", [&] { files_.RemoveFile(At("missing")); }, err::kFileNotFound,
       "Delete file '" + At("missing") + "'"},
      {"remove a folder that is not empty", [&] { files_.RemoveFolder(At("Full")); },
       err::kPathFileAccess, "Remove folder '" + At("Full") + "'"},
      {"remove a missing folder", [&] { files_.RemoveFolder(At("None")); }, err::kFileNotFound,
       "Remove folder '" + At("None") + "'"},
      {"copy from a missing file", [&] { files_.CopyToNewFile(At("missing"), At("x")); },
       err::kFileNotFound, "'" + At("missing") + "'"},
      {"write into a missing folder", [&] { files_.CreateNewFile(At("None\\file")); },
       err::kFileNotFound, "'" + At("None\\file") + "'"},
      {"delete a name cut short by a NUL", [&] { files_.RemoveFile(At(std::string("x\0y", 3))); },
       err::kBadFileName, "NUL"},
      {"read a folder as a file", [&] {
         std::string line;
         files_.OpenForReading(At("Full"))->ReadLine(&line);
       },
       err::kPathFileAccess, "Read file '" + At("Full") + "'"},
  };
  for (const Case& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), c.number) << c.what << ": " << error.description();
      EXPECT_NE(error.description().find(c.mention), std::string::npos)
          << c.what << ": " << error.description();
    }
  }
}

}  // namespace
}  // namespace pelk
