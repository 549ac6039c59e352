// What every FileSystem must do, run against the one this system builds;
// what only one system can show stays in posix/ and win/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ErrorNumbers.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeError.h"
#include "platform/common/Utf8Path.h"
#include "support/FailureCases.h"
#include "support/FileAccess.h"
#include "support/SymbolicLink.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

// Runs against the process-wide default FileSystem, which files_ refers to but does not own. Each
// test gets a fresh temporary folder, and all paths use backslashes, as the launcher logic writes
// them.
class FileSystemContractTest : public ::testing::Test {
 protected:
  // The logic's way of naming a file under the folder.
  std::string At(const std::string& relative) const { return dir_.path() + "\\" + relative; }

  // Calls ReadLine until it returns false, collecting each line without its break.
  std::vector<std::string> Lines(const std::string& relative) {
    const auto reader = files_.OpenForReading(At(relative));
    std::vector<std::string> lines;
    for (std::string line; reader->ReadLine(&line);) lines.push_back(line);
    return lines;
  }

  FileSystem& files_ = FileSystem::Default();
  test::TempDir dir_;
};

// OrdinaryFileExists matches only visible ordinary files directly at the path. A folder named like
// a file does not count. "Pelk\\" and "Pelk\\*" count because Pelk directly holds a file.
// "Empty\\" and "Deep\\" do not, because their files sit one or more levels deeper.
TEST_F(FileSystemContractTest, OrdinaryFileExistsMatchesFilesAndFoldersWithOrdinaryFiles) {
  dir_.Write("acad.exe", "x");
  dir_.MakeFolder("folder_named.exe");
  dir_.Write("Pelk/revision", "12");
  dir_.MakeFolder("Empty/Sub");
  dir_.Write("Deep/Sub/file", "x");
  // Hidden as each system hides a file: by the leading dot, by the mark.
  dir_.Write(".hidden", "x");
  // OnlyHidden holds nothing but a hidden file, so "OnlyHidden\\" must not match; hidden files
  // never count.
  dir_.Write("OnlyHidden/.secret", "x");
  test::HideFile(dir_.Native(".hidden"));
  test::HideFile(dir_.Native("OnlyHidden/.secret"));

  struct Case {
    const char* path;
    bool exists;
  };
  const Case cases[] = {
      {"acad.exe", true},       {"folder_named.exe", false}, {"missing", false},
      {"Pelk\\revision", true}, {"Pelk\\", true},            {"Pelk\\*", true},
      {"Empty\\", false},       {"Empty\\*", false},         {"Deep\\", false},
      {"NoSuchFolder\\", false}, {"NoSuchFolder\\file", false}, {".hidden", false},
      {"OnlyHidden\\", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files_.OrdinaryFileExists(At(c.path)), c.exists) << c.path;
  }
  EXPECT_TRUE(files_.OrdinaryFileExists(dir_.path() + "\\")) << "the folder itself holds acad.exe";
  // The ten-byte name carries a NUL after "acad.exe". The answer is false: the name is not cut at
  // the NUL, which would have matched the real acad.exe.
  EXPECT_FALSE(files_.OrdinaryFileExists(At(std::string("acad.exe\0x", 10)))) << "no name holds a NUL";
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  bool lastEnded;
};

class LineReading : public ::testing::TestWithParam<LineCase> {};

// CRLF and a lone CR each end a line, while a lone LF stays inside the line. LastLineEnded tells
// whether the final line had a break; for "a\r\nb" it is false. "a\r\rb" gives three lines with an
// empty middle one, and an empty file gives none.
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

// Each line is 200 KiB and longer than the read buffer, so ReadLine must join chunks. The separate
// "\r" and "\n" still form one CRLF, so the file holds exactly three lines.
TEST_F(FileSystemContractTest, LinesLongerThanTheReadBufferArriveWhole) {
  const std::string longLine(200 * 1024, 'x');
  dir_.Write("long", longLine + "\r\n" + longLine + "\r" + "\n" + "end");
  EXPECT_EQ(Lines("long"), (std::vector<std::string>{longLine, longLine, "end"}));
}

// WriteLine appends CRLF and Write appends nothing, so "raw" and "second" end up joined. The
// appender continues after the last byte already in the file.
TEST_F(FileSystemContractTest, WritersEndLinesWithCrLfAndAppendAfterTheLastByte) {
  auto writer = files_.CreateNewFile(At("out"));
  writer->WriteLine("first");
  writer->Write("raw");
  writer->Close();
  auto appender = files_.OpenForAppending(At("out"));
  appender->WriteLine("second");
  appender->Close();
  EXPECT_EQ(dir_.Read("out"), "first\r\nrawsecond\r\n");
}

// A name that is taken is never reused or written through.
TEST_F(FileSystemContractTest, NewFilesRefuseATakenNameAndAppendsGoAfterTheLastByte) {
  dir_.Write("taken", "mine");
  dir_.Write("other", "theirs");
  // Both CreateNewFile and CopyToNewFile refuse an existing name and leave its bytes as they were.
  // An existing file can only be appended to.
  EXPECT_THROW(files_.CreateNewFile(At("taken")), RuntimeError);
  EXPECT_THROW(files_.CopyToNewFile(At("other"), At("taken")), RuntimeError);
  EXPECT_EQ(dir_.Read("taken"), "mine");
  auto appender = files_.OpenForAppending(At("taken"));
  appender->WriteLine(" and more");
  appender->Close();
  EXPECT_EQ(dir_.Read("taken"), "mine and more\r\n");
  EXPECT_FALSE(files_.IsSymbolicLink(At("taken")));
  EXPECT_FALSE(files_.IsSymbolicLink(At("missing")));
}

// std::filesystem checks the real on-disk name, built with PathFromUtf8. This proves the UTF-8
// bytes reached the system as the intended characters and not as code-page text.
TEST_F(FileSystemContractTest, NamesBeyondTheCodePageTravelAsUtf8) {
  const std::string name = "Zeichnung-\xc3\xa4\xe2\x82\xac.lsp";  // "Zeichnung-ä€.lsp"
  auto writer = files_.CreateNewFile(At(name));
  writer->WriteLine("(princ)");
  writer->Close();

  EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(dir_.path()) / PathFromUtf8(name)));
  EXPECT_TRUE(files_.OrdinaryFileExists(At(name)));
  files_.RemoveFile(At(name));
  EXPECT_FALSE(files_.OrdinaryFileExists(At(name)));
}

TEST_F(FileSystemContractTest, CopyRenameDeleteAndRemoveWork) {
  dir_.Write("a", "bytes");
  dir_.Write("b", "older and longer");
  files_.CopyToNewFile(At("a"), At("new"));
  EXPECT_EQ(dir_.Read("new"), "bytes");
  // Renaming onto an existing name replaces that file; a second Rename then moves the file to a
  // free name.
  files_.Rename(At("new"), At("b"));
  EXPECT_FALSE(dir_.Exists("new"));
  EXPECT_EQ(dir_.Read("b"), "bytes") << "rename replaces an existing file";
  files_.Rename(At("b"), At("c"));
  EXPECT_FALSE(dir_.Exists("b"));
  EXPECT_EQ(dir_.Read("c"), "bytes");
  files_.RemoveFile(At("c"));
  EXPECT_FALSE(dir_.Exists("c"));
  dir_.MakeFolder("gone");
  files_.RemoveFolder(At("gone"));
  EXPECT_FALSE(dir_.Exists("gone"));
}

// What stands at a path, as the swap of an update needs to know it: hidden
// files count.
TEST_F(FileSystemContractTest, KindOfAndFileSizeLookAtThePathItself) {
  // KindOf and FileSize see the hidden file that OrdinaryFileExists skips. FileSize of a missing
  // path throws instead of returning 0.
  dir_.Write("made/.a.lsp", "12345");
  test::HideFile(dir_.Native("made/.a.lsp"));
  ASSERT_FALSE(files_.OrdinaryFileExists(At("made\\.a.lsp"))) << "the file is hidden";
  EXPECT_EQ(files_.KindOf(At("made")), EntryKind::kFolder);
  EXPECT_EQ(files_.KindOf(At("made\\.a.lsp")), EntryKind::kFile);
  EXPECT_EQ(files_.KindOf(At("made\\none")), EntryKind::kNothing);
  EXPECT_EQ(files_.FileSize(At("made\\.a.lsp")), 5u);
  EXPECT_THROW(files_.FileSize(At("made\\none")), RuntimeError);
}

// A link is reported as one, never looked through.
TEST_F(FileSystemContractTest, KindOfSeesALinkItself) {
  // Skips the test on systems where symbolic links cannot be made; the arguments of
  // MakeSymbolicLink below are the target first and then the link.
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  dir_.MakeFolder("made");
  test::MakeSymbolicLink(dir_.Native("made"), dir_.Native("link"));
  EXPECT_EQ(files_.KindOf(At("link")), EntryKind::kLink);
}

// A link planted where the launcher writes must never carry its bytes to the
// link's target.
TEST_F(FileSystemContractTest, NewFilesAndAppendsNeverGoThroughALink) {
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  dir_.Write("elsewhere", "theirs");
  dir_.Write("taken", "mine");
  test::MakeSymbolicLink(dir_.Native("elsewhere"), dir_.Native("link"));
  // Creating, copying onto and appending through the link all throw, and "elsewhere" keeps its
  // bytes.
  EXPECT_THROW(files_.CreateNewFile(At("link")), RuntimeError);
  EXPECT_THROW(files_.CopyToNewFile(At("taken"), At("link")), RuntimeError);
  EXPECT_THROW(files_.OpenForAppending(At("link")), RuntimeError);
  EXPECT_EQ(dir_.Read("elsewhere"), "theirs");
  EXPECT_TRUE(files_.IsSymbolicLink(At("link")));
}

TEST_F(FileSystemContractTest, MoveIntoRefusesALinkInTheWayAndRemoveTreeNeverFollowsOne) {
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  dir_.Write("from/Linked/x.lsp", "x");
  dir_.Write("to/top.txt", "top");
  dir_.MakeFolder("outside");
  test::MakeSymbolicLink(dir_.Native("outside"), dir_.Native("to/Linked"));
  // to/Linked is a link, and from/Linked is a folder that would be merged into it. MoveInto
  // throws, and "outside" stays empty, so nothing went through the link.
  EXPECT_THROW(files_.MoveInto(At("from"), At("to")), RuntimeError);
  EXPECT_TRUE(files_.ListFolder(At("outside")).empty());

  // RemoveTree deletes the link as an entry and leaves its target folder standing.
  files_.RemoveTree(At("to"));
  EXPECT_FALSE(dir_.Exists("to"));
  EXPECT_TRUE(dir_.Exists("outside")) << "a link inside is removed, not followed";
}

// MakeFolder on an existing folder throws. ListFolder returns the direct names only, in no fixed
// order, hence the sort. A second RemoveTree on a gone folder is a no-op, but ListFolder on it
// throws.
TEST_F(FileSystemContractTest, FoldersAreListedMadeAndRemovedWhole) {
  files_.MakeFolder(At("made"));
  EXPECT_THROW(files_.MakeFolder(At("made")), RuntimeError);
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

// MoveInto merges folder into folder. Files only in the target stay (old.lsp), same-named files
// are replaced (top.txt), and the source folder is left empty but in place. FirstObstacle returns
// "" when nothing is in the way.
TEST_F(FileSystemContractTest, MoveIntoMergesFoldersAndNamesWhatStandsInTheWay) {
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

  // FirstObstacle names the blocking entry relative to the source, with forward slashes: here a
  // folder standing where a file must go. Its answer is taken before the Thing case is added.
  dir_.Write("from/Pelk/sub/x.lsp", "x");
  dir_.Write("from/Pelk/other.lsp", "a file where a folder is");
  dir_.MakeFolder("to/Pelk/other.lsp");
  EXPECT_EQ(files_.FirstObstacle(At("from"), At("to")), "Pelk/other.lsp");
  dir_.Write("from/Thing/y.lsp", "y");
  dir_.Write("to/Thing", "a file where a folder goes");
  // A file standing where a folder must go makes MoveInto throw, and that file keeps its bytes.
  EXPECT_THROW(files_.MoveInto(At("from"), At("to")), RuntimeError);
  EXPECT_EQ(dir_.Read("to/Thing"), "a file where a folder goes");
}

// Each failure must carry its error number and a message naming the operation and the quoted path.
// For the NUL name, only "NUL" is required in the message.
TEST_F(FileSystemContractTest, FailuresRaiseNumberedErrorsNamingOperationAndPath) {
  dir_.Write("Full/file", "x");
  test::ExpectFailures({
      {"open a missing file", [&] { files_.OpenForReading(At("missing")); }, err::kFileNotFound,
       "Open file for reading '" + At("missing") + "'"},
      {"delete a missing file", [&] { files_.RemoveFile(At("missing")); }, err::kFileNotFound,
       "Delete file '" + At("missing") + "'"},
      {"remove a folder that is not empty", [&] { files_.RemoveFolder(At("Full")); }, err::kPathFileAccess,
       "Remove folder '" + At("Full") + "'"},
      {"remove a missing folder", [&] { files_.RemoveFolder(At("None")); }, err::kFileNotFound,
       "Remove folder '" + At("None") + "'"},
      {"copy from a missing file", [&] { files_.CopyToNewFile(At("missing"), At("x")); }, err::kFileNotFound,
       "Copy file from '" + At("missing") + "'"},
      {"delete a name cut short by a NUL", [&] { files_.RemoveFile(At(std::string("x\0y", 3))); },
       err::kBadFileName, "NUL"},
  });
}

}  // namespace
}  // namespace pelk
