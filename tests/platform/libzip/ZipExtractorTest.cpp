/*
 * Checks ZipExtractor::Default() on archives made by the test's zip maker and, for the damage
 * cases, patched byte by byte. Besides the extraction and naming rules, it finds an entry's
 * central directory record by its signature and name and rewrites little-endian fields at fixed
 * offsets. FirstDamagedEntry and Extract must then both name the entry, Extract with a reason, and
 * the file it would replace stays intact. It also checks that VisitEntries hands entries over
 * while the directory is read, stopping when the visitor returns false, and that an archive of
 * 65,547 entries in a ZIP64 directory is read whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>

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
  // generic_string gives "/" separators on every platform and the trailing "/" marks folders; the
  // iterator throws std::filesystem::filesystem_error if root does not exist.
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
  // Only RuntimeError is caught; another exception escapes and fails the test, and a normal return
  // is recorded as a failure.
  try {
    call();
    ADD_FAILURE() << "no RuntimeError";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), number) << error.description();
    // A substring search, so mentioned may be any part of the description.
    EXPECT_NE(error.description().find(mentioned), std::string::npos) << error.description();
  }
}

class ZipExtract : public ::testing::Test {
 protected:
  // The archive lies outside the target, beside it.
  std::string Archive() const { return work_.path() + "\\Pelk.zip"; }
  std::string Target() const { return work_.path() + "\\app\\"; }
  std::filesystem::path TargetNative() const { return work_.Native("app"); }
  void MakeArchive(const std::vector<ZipEntry>& entries) const { MakeZip(work_.Native("Pelk.zip"), entries); }
  // Each call uses the shared default extractor; the fixture keeps nothing between calls but the
  // folder.
  void Extract() { ZipExtractor::Default().Extract(Archive(), Target()); }

  test::TempDir work_;
};

TEST_F(ZipExtract, WritesNestedFoldersAndTheirFiles) {
  const std::string big(300 * 1024, 'L');
  MakeArchive({File("Pelk/revision", "12\r\n"), File("Pelk/sub/deeper/big.lsp", big),
               StoredFile("Pelk/Pelk.lsp", "(load)"), Folder("Pelk/empty/"), File("top.txt", "top")});
  work_.MakeFolder("app");

  Extract();

  // Folders without entries of their own, such as Pelk/sub/deeper/, are made for the files below
  // them, and the empty folder entry is kept.
  EXPECT_EQ(TreeOf(TargetNative()),
            (std::set<std::string>{"Pelk/", "Pelk/revision", "Pelk/sub/", "Pelk/sub/deeper/",
                                   "Pelk/sub/deeper/big.lsp", "Pelk/Pelk.lsp", "Pelk/empty/", "top.txt"}));
  EXPECT_EQ(work_.Read("app/Pelk/revision"), "12\r\n");
  EXPECT_EQ(work_.Read("app/Pelk/sub/deeper/big.lsp"), big);
  EXPECT_EQ(work_.Read("app/Pelk/Pelk.lsp"), "(load)");
}

TEST_F(ZipExtract, ReplacesFilesItHoldsAndKeepsTheOthers) {
  // The old revision file is longer than the new one, so a leftover tail would show if it were not
  // replaced whole.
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

TEST_F(ZipExtract, TakesEntryNamesWithBackslashesAsFolders) {
  MakeArchive({File("Pelk\\sub\\x.lsp", "x")});
  work_.MakeFolder("app");

  Extract();

  EXPECT_EQ(work_.Read("app/Pelk/sub/x.lsp"), "x");
}

// Names without the UTF-8 flag are no longer read in the old DOS code page,
// which would turn them into other names than the ones the archive's maker
// wrote and the package check saw.
TEST_F(ZipExtract, ListsAndWritesNamesAsTheArchiveStoresThem) {
  // The unflagged name carries no UTF-8 flag; its bytes must come back unchanged from ListEntries,
  // ReadEntry and the written path.
  const std::string unflagged = "Pelk/\xC3\xA9t\xC3\xA9.lsp";
  const std::string flagged = "Pelk/\xC3\xB1.lsp";
  MakeArchive({test::Unflagged(File(unflagged, "e")), File(flagged, "n")});
  work_.MakeFolder("app");

  const std::vector<ArchiveEntry> entries = ZipExtractor::Default().ListEntries(Archive());
  Extract();

  // Entries come in the order the archive holds them.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, unflagged);
  EXPECT_EQ(entries[1].name, flagged);
  EXPECT_EQ(ZipExtractor::Default().ReadEntry(Archive(), unflagged, 16), "e");
  EXPECT_EQ(work_.Read("app/" + unflagged), "e");
  EXPECT_EQ(work_.Read("app/" + flagged), "n");
}

TEST_F(ZipExtract, ListsANameThatIsNotUtf8ByItsBytesAndRefusesToWriteIt) {
  const std::string latin1 = "Pelk/\xE9t\xE9.lsp";
  // The bad name follows a valid entry that is not written either, as the tree check shows, so
  // names are checked before any write.
  MakeArchive({File("Pelk/revision", "12"), test::Unflagged(File(latin1, "x"))});
  work_.MakeFolder("app");

  EXPECT_EQ(ZipExtractor::Default().ListEntries(Archive())[1].name, latin1);
  ExpectRuntimeError([&] { Extract(); }, err::kUnsafeArchive,
                     "Pelk/\\xE9t\\xE9.lsp' has a name that is not valid UTF-8");
  EXPECT_EQ(TreeOf(work_.path()), (std::set<std::string>{"Pelk.zip", "app/"}));
}

// A missing archive, a file that is no zip and a truncated one all give kObjectNotSet naming the
// archive path.
TEST_F(ZipExtract, RefusesAMissingArchive) {
  work_.MakeFolder("app");
  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Archive());
}

TEST_F(ZipExtract, RefusesAFileThatIsNoArchive) {
  work_.Write("Pelk.zip", "<html>Not Found</html>");
  work_.MakeFolder("app");
  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Archive());
}

TEST_F(ZipExtract, RefusesAnArchiveCutShort) {
  MakeArchive({File("Pelk/revision", "12")});
  const std::string whole = work_.Read("Pelk.zip");
  // Only the first half of the bytes remains, so the end of the archive is lost and nothing may be
  // written.
  work_.Write("Pelk.zip", whole.substr(0, whole.size() / 2));
  work_.MakeFolder("app");

  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Archive());
  EXPECT_TRUE(TreeOf(TargetNative()).empty());
}

TEST_F(ZipExtract, RefusesATargetThatIsNoFolder) {
  MakeArchive({File("Pelk/revision", "12")});
  // First the target does not exist, then a plain file takes its place; both are refused naming
  // the target.
  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Target());
  work_.Write("app", "a file");
  ExpectRuntimeError([&] { Extract(); }, err::kObjectNotSet, Target());
}

TEST_F(ZipExtract, ReportsADamagedEntryAndKeepsTheFileItWouldHaveReplaced) {
  const std::string content = "GOOD-CONTENT-OF-THE-LOADER";
  // find relies on the stored content appearing as is in the archive bytes; changing its fourth
  // byte damages only the data.
  MakeArchive({File("Pelk/revision", "12"), StoredFile("Pelk/Pelk.lsp", content)});
  std::string bytes = work_.Read("Pelk.zip");
  bytes[bytes.find(content) + 3] = 'X';
  work_.Write("Pelk.zip", bytes);
  work_.Write("app/Pelk/Pelk.lsp", "previous loader");

  // The entry before the damage, Pelk/revision, is written, while the damaged entry leaves the
  // earlier Pelk/Pelk.lsp untouched.
  ExpectRuntimeError([&] { Extract(); }, err::kDamagedArchive, "Pelk/Pelk.lsp");
  EXPECT_EQ(work_.Read("app/Pelk/Pelk.lsp"), "previous loader");
  EXPECT_EQ(TreeOf(TargetNative()), (std::set<std::string>{"Pelk/", "Pelk/revision", "Pelk/Pelk.lsp"}));
}

TEST_F(ZipExtract, ReportsAFileThatCannotBeWritten) {
  // A folder stands where the file must go, so writing fails with kPathFileAccess and no file
  // appears.
  work_.MakeFolder("app/Pelk/Pelk.lsp/");
  MakeArchive({File("Pelk/Pelk.lsp", "(load)")});

  ExpectRuntimeError([&] { Extract(); }, err::kPathFileAccess, "Pelk.lsp");
  EXPECT_EQ(TreeOf(TargetNative()), (std::set<std::string>{"Pelk/", "Pelk/Pelk.lsp/"}));
}

// The offset of the central directory record of the entry named name.
std::size_t CentralRecordOf(const std::string& bytes, const std::string& name) {
  // The signature is built with an explicit length of 4. Every match is tried in turn, and the
  // first whose name, compared 46 bytes past the signature, equals name is returned; without a
  // match std::runtime_error fails the calling test.
  const std::string signature("PK\x01\x02", 4);
  for (std::size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
    if (bytes.compare(at + 46, name.size(), name) == 0) return at;
  }
  throw std::runtime_error("no directory record of " + name);
}

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Reads four bytes little-endian, starting from the highest: bytes 01 02 03 04 give 0x04030201.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutLittle32(std::string& bytes, std::size_t at, std::uint32_t value) {
  // Writes the low byte first, the inverse of Little32.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Offsets inside a central directory record.
constexpr std::size_t kFlagsAt = 8;
constexpr std::size_t kMethodAt = 10;
constexpr std::size_t kChecksumAt = 16;
constexpr std::size_t kSizeAt = 24;
constexpr std::size_t kLocalHeaderAt = 42;

struct DamageCase {
  const char* name;
  // Gets the whole archive as bytes and the offset of the record of Pelk/Pelk.lsp, and changes the
  // bytes in place.
  std::function<void(std::string& bytes, std::size_t record)> damage;
  std::string reason;  // what the error says of the entry
};
// Names the case in test output instead of trying to print the std::function.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedEntry : public ZipExtract, public ::testing::WithParamInterface<DamageCase> {};

// What the directory states of an entry is held against its data: a lying
// size never lets more than the stated bytes through, and the entry fails
// the package check and the extraction alike, leaving the file it would have
// replaced.
TEST_P(DamagedEntry, FailsItsCheckAndTheExtraction) {
  // 4000 bytes of one letter; the size cases below add to or replace this stated size.
  const std::string loader(4000, 'L');
  MakeArchive({File("Pelk/revision", "12"), File("Pelk/Pelk.lsp", loader), File("Pelk/z.lsp", "z")});
  std::string bytes = work_.Read("Pelk.zip");
  // Only the record of the middle entry is changed; Pelk/z.lsp after it stays valid.
  GetParam().damage(bytes, CentralRecordOf(bytes, "Pelk/Pelk.lsp"));
  work_.Write("Pelk.zip", bytes);
  work_.Write("app/Pelk/Pelk.lsp", "previous loader");

  // The check without extraction must name the same entry that extraction refuses.
  EXPECT_EQ(ZipExtractor::Default().FirstDamagedEntry(Archive()), "Pelk/Pelk.lsp");
  // The description has the form 'entry' of archive 'path': reason.
  ExpectRuntimeError([&] { Extract(); }, err::kDamagedArchive, "'Pelk/Pelk.lsp' of archive '" + Archive() + "': " + GetParam().reason);
  EXPECT_EQ(work_.Read("app/Pelk/Pelk.lsp"), "previous loader");
}

// Returns a damage adding more to the stated size, wrapping in 32 bits: -1000 turns 4000 into
// 3000, below what the data unpacks to, and 1 turns it into 4001, above it.
const auto kAddToSize = [](std::int64_t more) {
  return [more](std::string& bytes, std::size_t record) {
    PutLittle32(bytes, record + kSizeAt, static_cast<std::uint32_t>(Little32(bytes, record + kSizeAt) + more));
  };
};

// wrong_checksum flips the lowest bit of the checksum, encrypted sets bit 0 of the flags,
// unknown_method writes 99 into the method's low byte, and local_header_elsewhere moves the header
// offset one byte past where the header begins.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedEntry,
    ::testing::Values(
        DamageCase{"wrong_checksum",
                   [](std::string& b, std::size_t r) { PutLittle32(b, r + kChecksumAt, Little32(b, r + kChecksumAt) ^ 1); },
                   "its checksum does not match"},
        DamageCase{"stated_size_below_the_data", kAddToSize(-1000), "it unpacks to more than its stated size"},
        DamageCase{"stated_size_of_nothing", [](std::string& b, std::size_t r) { PutLittle32(b, r + kSizeAt, 0); },
                   "it unpacks to more than its stated size"},
        DamageCase{"stated_size_above_the_data", kAddToSize(1), "it unpacks to less than its stated size"},
        DamageCase{"unknown_method", [](std::string& b, std::size_t r) { b[r + kMethodAt] = 99; },
                   "its compression method 99 is not supported"},
        DamageCase{"encrypted", [](std::string& b, std::size_t r) { b[r + kFlagsAt] |= 1; }, "it is encrypted"},
        DamageCase{"local_header_elsewhere",
                   [](std::string& b, std::size_t r) { PutLittle32(b, r + kLocalHeaderAt, Little32(b, r + kLocalHeaderAt) + 1); },
                   "its local header is missing"},
        DamageCase{"data_beyond_the_archive",
                   [](std::string& b, std::size_t r) { PutLittle32(b, r + 20, 0x7FFFFFFF); },
                   "its data reaches beyond the archive"}),
    [](const auto& info) { return std::string(info.param.name); });

// The directory is read as it is visited, never held whole: the entries
// before a broken record are handed over before the archive is refused, and
// a visitor that has seen enough ends the reading.
TEST_F(ZipExtract, HandsOverEntriesAsTheDirectoryIsRead) {
  // Overwriting the first byte of Pelk/b.lsp's record breaks its signature, so reading fails at
  // the third record.
  MakeArchive({File("Pelk/revision", "12"), File("Pelk/a.lsp", "a"), File("Pelk/b.lsp", "b")});
  std::string bytes = work_.Read("Pelk.zip");
  bytes[CentralRecordOf(bytes, "Pelk/b.lsp")] = 'X';
  work_.Write("Pelk.zip", bytes);
  std::vector<std::string> seen;
  // Returning true asks for the next entry.
  const auto visitAll = [&](const ArchiveEntry& entry) {
    seen.push_back(entry.name);
    return true;
  };

  ExpectRuntimeError([&] { ZipExtractor::Default().VisitEntries(Archive(), visitAll); }, err::kObjectNotSet,
                     Archive());
  // The two entries before the broken record reach the visitor before the error is thrown.
  EXPECT_EQ(seen, (std::vector<std::string>{"Pelk/revision", "Pelk/a.lsp"}));

  seen.clear();
  // Returning false on the first entry ends the visit with no error, even though a later record is
  // broken.
  ZipExtractor::Default().VisitEntries(Archive(), [&](const ArchiveEntry& entry) {
    seen.push_back(entry.name);
    return false;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Pelk/revision"}));
}

// More entries than a plain end record can count: the archive carries a
// ZIP64 directory.
TEST_F(ZipExtract, ReadsAnArchiveOfMoreEntriesThanThePlainEndRecordCounts) {
  // 0x10000 + 10 = 65,546 empty files, plus Pelk/last.lsp, make 65,547 entries.
  constexpr int kEntries = 0x10000 + 10;
  std::vector<ZipEntry> entries;
  for (int i = 0; i < kEntries; ++i) entries.push_back(File("Pelk/f" + std::to_string(i), ""));
  entries.push_back(File("Pelk/last.lsp", "last"));
  MakeArchive(entries);

  std::uint64_t count = 0;
  ZipExtractor::Default().VisitEntries(Archive(), [&count](const ArchiveEntry&) {
    ++count;
    return true;
  });

  // Every entry is visited, so the count from the ZIP64 directory is used rather than a 16-bit
  // one.
  EXPECT_EQ(count, kEntries + 1u);
  // The last entry is found and read after more than 65,535 others.
  EXPECT_EQ(ZipExtractor::Default().ReadEntry(Archive(), "Pelk/last.lsp", 16), "last");
}

class UnsafeEntry : public ZipExtract, public ::testing::WithParamInterface<ZipEntry> {};

TEST_P(UnsafeEntry, FailsTheWholeExtractionBeforeAnythingIsWritten) {
  // The unsafe entry sits between two valid ones and nothing may be written, so every entry is
  // checked before the first write.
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
      // Only letters, digits and underscores may form a test name, so others become '_'. The index
      // separates "../evil.lsp" and "..\\evil.lsp", which both map to "___evil_lsp".
      std::string name;
      for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return std::to_string(info.index) + "_" + name;
    });

}  // namespace
}  // namespace pelk
