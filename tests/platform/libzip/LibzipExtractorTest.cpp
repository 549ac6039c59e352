/*
 * Exercises ZipExtractor::Default() on archives built by the test's zip maker in a temporary
 * folder. The archive lies beside the target folder, so extraction never writes over it. Each test
 * makes the archive, prepares the target, runs Extract and then compares the target's file tree
 * and contents. Failures must surface as a RuntimeError with a given number and a description
 * naming the archive, target or entry, and the tests check which files were or were not written
 * then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/ZipExtractor.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

namespace pelk {
namespace {

using test::File;
using test::Folder;
using test::MakeZip;
using test::StoredFile;
using test::SymbolicLink;
using test::ZipEntry;

// Every file and folder below root, relative, with "/" after folders.
std::set<std::string> TreeOf(const std::filesystem::path& root) {
  // generic_string gives "/" separators on every platform, and the trailing "/" tells folders from
  // files; the iterator throws std::filesystem::filesystem_error if root does not exist.
  std::set<std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    tree.insert(entry.is_directory() ? relative + "/" : relative);
  }
  return tree;
}

// Runs call, expecting a RuntimeError with number whose description names
// mentioned.
template <typename Call>
void ExpectRuntimeError(Call call, std::int32_t number, const std::string& mentioned) {
  // Only RuntimeError is caught: any other exception escapes and fails the test, and a call that
  // returns normally is recorded as a failure.
  try {
    call();
    ADD_FAILURE() << "no RuntimeError";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), number) << error.description();
    // A substring search, so mentioned may be any part of the description.
    EXPECT_NE(error.description().find(mentioned), std::string::npos) << error.description();
  }
}

class LibzipExtract : public ::testing::Test {
 protected:
  // The archive lies outside the target, beside it.
  std::string Archive() const { return work_.path() + "\\Pelk.zip"; }
  std::string Target() const { return work_.path() + "\\app\\"; }
  std::filesystem::path TargetNative() const { return work_.Native("app"); }
  void MakeArchive(const std::vector<ZipEntry>& entries) const { MakeZip(work_.Native("Pelk.zip"), entries); }
  // Each call uses the shared default extractor; the fixture keeps no state between calls besides
  // the folder.
  void Extract() { ZipExtractor::Default().Extract(Archive(), Target()); }

  test::TempDir work_;
};

TEST_F(LibzipExtract, WritesNestedFoldersAndTheirFiles) {
  // 300 * 1024 = 307,200 bytes of one letter.
  const std::string big(300 * 1024, 'L');
  MakeArchive({File("Pelk/revision", "12\r\n"), File("Pelk/sub/deeper/big.lsp", big),
               StoredFile("Pelk/Pelk.lsp", "(load)"), Folder("Pelk/empty/"), File("top.txt", "top")});
  work_.MakeFolder("app");

  Extract();

  // Folders with no entry of their own, such as Pelk/sub/ and Pelk/sub/deeper/, are made for the
  // files below them, and the empty folder entry is kept.
  EXPECT_EQ(TreeOf(TargetNative()),
            (std::set<std::string>{"Pelk/", "Pelk/revision", "Pelk/sub/", "Pelk/sub/deeper/",
                                   "Pelk/sub/deeper/big.lsp", "Pelk/Pelk.lsp", "Pelk/empty/", "top.txt"}));
  EXPECT_EQ(work_.Read("app/Pelk/revision"), "12\r\n");
  EXPECT_EQ(work_.Read("app/Pelk/sub/deeper/big.lsp"), big);
  EXPECT_EQ(work_.Read("app/Pelk/Pelk.lsp"), "(load)");
}

TEST_F(LibzipExtract, ReplacesFilesItHoldsAndKeepsTheOthers) {
  // The old revision file is longer than the new one, so any leftover tail would show if the file
  // were not replaced whole.
  work_.Write("app/Pelk/revision", "11\r\nan older and longer revision file");
  work_.Write("app/Pelk/user-notes.txt", "mine");
  work_.Write("app/acad.exe", "program");
  MakeArchive({File("Pelk/revision", "12\r\n"), File("Pelk/new.lsp", "new")});

  Extract();

  EXPECT_EQ(work_.Read("app/Pelk/revision"), "12\r\n");
  EXPECT_EQ(work_.Read("app/Pelk/new.lsp"), "new");
  EXPECT_EQ(work_.Read("app/Pelk/user-notes.txt"), "mine");
  EXPECT_EQ(work_.Read("app/acad.exe"), "program");
}

TEST_F(LibzipExtract, TakesEntryNamesWithBackslashesAsFolders) {
  MakeArchive({File("Pelk\\sub\\x.lsp", "x")});
  work_.MakeFolder("app");

  Extract();

  EXPECT_EQ(work_.Read("app/Pelk/sub/x.lsp"), "x");
}

// Names without the UTF-8 flag are no longer read in the old DOS code page,
// which would turn them into other names than the ones the archive's maker
// wrote and the package check saw.
TEST_F(LibzipExtract, ListsAndWritesNamesAsTheArchiveStoresThem) {
  // The unflagged name has no UTF-8 flag; the same bytes must come back from ListEntries,
  // ReadEntry and the written path.
  const std::string unflagged = "Pelk/\xC3\xA9t\xC3\xA9.lsp";
  const std::string flagged = "Pelk/\xC3\xB1.lsp";
  MakeArchive({test::Unflagged(File(unflagged, "e")), File(flagged, "n")});
  work_.MakeFolder("app");

  const std::vector<ArchiveEntry> entries = ZipExtractor::Default().ListEntries(Archive());
  Extract();

  // Entries are listed in the order the archive holds them.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, unflagged);
  EXPECT_EQ(entries[1].name, flagged);
  EXPECT_EQ(ZipExtractor::Default().ReadEntry(Archive(), unflagged, 16), "e");
  EXPECT_EQ(work_.Read("app/" + unflagged), "e");
  EXPECT_EQ(work_.Read("app/" + flagged), "n");
}

TEST_F(LibzipExtract, ListsANameThatIsNotUtf8ByItsBytesAndRefusesToWriteIt) {
  const std::string latin1 = "Pelk/\xE9t\xE9.lsp";
  // The bad name sits after a valid entry, and the tree check below shows the valid one was not
  // written either, so names are checked before any write.
  MakeArchive({File("Pelk/revision", "12"), test::Unflagged(File(latin1, "x"))});
  work_.MakeFolder("app");

  EXPECT_EQ(ZipExtractor::Default().ListEntries(Archive())[1].name, latin1);
  // The message shows the bad bytes escaped as \xHH.
  ExpectRuntimeError([&] { Extract(); }, err::kUnsafeArchive,
                     "Pelk/\\xE9t\\xE9.lsp' has a name that is not valid UTF-8");
  EXPECT_EQ(TreeOf(work_.path()), (std::set<std::string>{"Pelk.zip", "app/"}));
}

// A missing archive, a file that is no zip and a truncated one all give kObjectNotSet naming the
// archive path.
TEST_F(LibzipExtract, RefusesAMissingArchive) {
  work_.MakeFolder("app");
  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Archive());
}

TEST_F(LibzipExtract, RefusesAFileThatIsNoArchive) {
  work_.Write("Pelk.zip", "<html>Not Found</html>");
  work_.MakeFolder("app");
  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Archive());
}

TEST_F(LibzipExtract, RefusesAnArchiveCutShort) {
  MakeArchive({File("Pelk/revision", "12")});
  const std::string whole = work_.Read("Pelk.zip");
  // Keeps the first half of the bytes, so the end of the archive is lost.
  work_.Write("Pelk.zip", whole.substr(0, whole.size() / 2));
  work_.MakeFolder("app");

  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Archive());
  // Nothing may be written when the archive cannot be opened.
  EXPECT_TRUE(TreeOf(TargetNative()).empty());
}

TEST_F(LibzipExtract, RefusesATargetThatIsNoFolder) {
  MakeArchive({File("Pelk/revision", "12")});
  // First the target folder does not exist, then a plain file stands in its place; both are
  // refused with the target path in the message.
  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Target());
  work_.Write("app", "a file");
  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Target());
}

TEST_F(LibzipExtract, ReportsADamagedEntryAndKeepsTheFileItWouldHaveReplaced) {
  const std::string content = "GOOD-CONTENT-OF-THE-LOADER";
  // find relies on the stored entry's content appearing as is in the archive bytes; changing its
  // fourth byte damages only the data.
  MakeArchive({File("Pelk/revision", "12"), StoredFile("Pelk/Pelk.lsp", content)});
  std::string bytes = work_.Read("Pelk.zip");
  bytes[bytes.find(content) + 3] = 'X';
  work_.Write("Pelk.zip", bytes);
  work_.Write("app/Pelk/Pelk.lsp", "previous loader");

  // Pelk/revision, the entry before the damaged one, is written, while the damaged entry leaves
  // the earlier Pelk/Pelk.lsp untouched.
  ExpectRuntimeError([&] { Extract(); }, err::kDamagedArchive, "Pelk/Pelk.lsp");
  EXPECT_EQ(work_.Read("app/Pelk/Pelk.lsp"), "previous loader");
  EXPECT_EQ(TreeOf(TargetNative()), (std::set<std::string>{"Pelk/", "Pelk/revision", "Pelk/Pelk.lsp"}));
}

TEST_F(LibzipExtract, ReportsAFileThatCannotBeWritten) {
  // A folder occupies the path the file must take, so writing fails with kPathFileAccess and no
  // file appears.
  work_.MakeFolder("app/Pelk/Pelk.lsp/");
  MakeArchive({File("Pelk/Pelk.lsp", "(load)")});

  ExpectRuntimeError([&] { Extract(); }, err::kPathFileAccess, "Pelk.lsp");
  EXPECT_EQ(TreeOf(TargetNative()), (std::set<std::string>{"Pelk/", "Pelk/Pelk.lsp/"}));
}

class UnsafeEntry : public LibzipExtract, public ::testing::WithParamInterface<ZipEntry> {};

TEST_P(UnsafeEntry, FailsTheWholeExtractionBeforeAnythingIsWritten) {
  // The unsafe entry sits between two valid ones and nothing at all may be written, so every entry
  // is checked before the first write.
  MakeArchive({File("Pelk/revision", "12"), GetParam(), File("Pelk/Pelk.lsp", "(load)")});
  work_.MakeFolder("app");

  ExpectRuntimeError([&] { Extract(); }, err::kUnsafeArchive, GetParam().name);
  EXPECT_EQ(TreeOf(work_.path()), (std::set<std::string>{"Pelk.zip", "app/"}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UnsafeEntry,
    ::testing::Values(File("../evil.lsp", "x"), File("Pelk/../../evil.lsp", "x"),
                      File("..\\evil.lsp", "x"), File("/tmp/evil.lsp", "x"),
                      File("\\evil.lsp", "x"), File("C:\\evil.lsp", "x"), File("C:evil.lsp", "x"),
                      SymbolicLink("Pelk/link", "/etc"), Folder("../outside/")),
    [](const auto& info) {
      // Test names allow only letters, digits and underscores, so other characters become '_'. The
      // index keeps names apart: "../evil.lsp" and "..\\evil.lsp" both map to "___evil_lsp" and
      // differ only as "0____evil_lsp" and "2____evil_lsp".
      std::string name;
      for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return std::to_string(info.index) + "_" + name;
    });

}  // namespace
}  // namespace pelk
