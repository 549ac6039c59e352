/*
 * Runs the publish commands against a TempDir holding a small add-on tree and a repo folder:
 * BuildAndPublish, VerifyRepository, MakeKeyPair, PrepareKeyFolder and ParsePublishedRevision. All
 * file access goes through FaultyPublishingFiles, so tests can make writes or one rename fail.
 * Refusal tests snapshot the whole repository tree before the call and compare it afterwards,
 * proving that a refused publish changed nothing. Command output collects in out for the tests to
 * search.
 */
#include <filesystem>
#include <fstream>
#include <tuple>
#include <gtest/gtest.h>
#include <sstream>

#include "FaultyPublishingFiles.h"
#include "files/TreeListing.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/libzip/StreamingZipExtractor.h"
#include "publish/AddonContent.h"
#include "publish/Commands.h"
#include "sign/MinisignKeys.h"
#include "support/SignedPackages.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

class PublishTest : public ::testing::Test {
 protected:
  PublishTest() {
    dir.Write("addon/Pelk.lsp", "(princ \"Pelk\")\r\n");
    dir.Write("addon/commands/grid.lsp", "(defun c:grid ())\r\n");
    dir.Write("addon/commands/icons/grid.bmp", "BM");
    dir.Write("addon/readme.txt", "read me\r\n");
    dir.MakeFolder("repo");
    // Seals the test key's secret into key-file text, which is the form BuildRequest takes.
    secretKey = minisign::SealSecretKeyFile(key.secret, "", 0, 0, SignatureCrypto::Default());
  }

  publish::BuildRequest Request(std::int32_t revision) const {
    publish::BuildRequest request;
    request.addonFolder = dir.Native("addon").string();
    request.repoFolder = dir.Native("repo").string();
    request.revision = revision;
    request.secretKeyText = secretKey;
    // This date reappears in the signature's trusted comment that the first test checks.
    request.date = "2026-12-13";
    return request;
  }

  void Publish(std::int32_t revision) { publish::BuildAndPublish(tools, Request(revision), out); }

  // Publishes and expects a refusal naming reason, with the repository as it was.
  void ExpectRefused(const publish::BuildRequest& request, const std::string& reason) {
    // Snapshot of every file in the repository, for the comparison after the refusal.
    const auto before = test::TreeContent(dir.Native("repo"));
    try {
      publish::BuildAndPublish(tools, request, out);
      ADD_FAILURE() << "published";
    } catch (const RuntimeError& error) {
      EXPECT_NE(error.description().find(reason), std::string::npos) << error.description();
    }
    // An equal tree shows that the refused publish wrote, renamed and removed nothing.
    EXPECT_EQ(test::TreeContent(dir.Native("repo")), before);
  }

  // Verifies the repository and expects a refusal naming each of reasons.
  void ExpectVerifyRefused(const std::vector<std::string>& reasons) {
    std::ostringstream verified;
    try {
      // The public key goes in as key-file text, as the command-line tool would read it.
      publish::VerifyRepository(tools, dir.Native("repo").string(), minisign::FormatPublicKeyFile(key.publicKey),
                                verified);
      ADD_FAILURE() << "verified";
    } catch (const RuntimeError& error) {
      for (const std::string& reason : reasons) {
        EXPECT_NE(error.description().find(reason), std::string::npos) << error.description();
      }
    }
  }

  test::TempDir dir;
  test::FaultyPublishingFiles files;
  StreamingZipExtractor zip;
  publish::Tools tools{files, ZipWriter::Default(), zip, SignatureCrypto::Default()};
  test::TestKey key = test::MakeTestKey();
  std::string secretKey;
  std::ostringstream out;
};

TEST_F(PublishTest, PublishesASignedPackageWithTheFileListInRemovalOrder) {
  Publish(12);

  EXPECT_EQ(dir.Read("repo/revision"), "12");
  const std::string package = dir.Native("repo/Pelk.zip").string();
  // The list is in removal order: the files of each folder come before its subfolders, and each
  // folder comes after everything in it (icons before commands). Paths use backslashes and CRLF
  // line ends.
  EXPECT_EQ(zip.ReadEntry(package, "Pelk/files", 4096),
            "\\Pelk\\revision\r\n\\Pelk\\Pelk.lsp\r\n\\Pelk\\readme.txt\r\n"
            "\\Pelk\\commands\\grid.lsp\r\n\\Pelk\\commands\\icons\\grid.bmp\r\n\\Pelk\\commands\\icons\\\r\n"
            "\\Pelk\\commands\\\r\n");
  // The package carries its own revision file, ending in CRLF.
  EXPECT_EQ(zip.ReadEntry(package, "Pelk/revision", 64), "12\r\n");
  const minisign::Signature signature = minisign::ParseSignatureFile(dir.Read("repo/Pelk.zip.minisig"), "sig");
  // The verified trusted comment names the revision and the request's date.
  EXPECT_EQ(minisign::VerifyFileSignature(signature, key.publicKey, package, SignatureCrypto::Default(), "sig"),
            "Pelk revision 12, 2026-12-13");
  // Revisions are printed zero-padded to four digits, so 12 shows as 0012.
  EXPECT_NE(out.str().find("Published revision 0012"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("key id " + minisign::FormatKeyId(key.publicKey.id)), std::string::npos) << out.str();
  std::ostringstream verified;
  publish::VerifyRepository(tools, dir.Native("repo").string(), minisign::FormatPublicKeyFile(key.publicKey), verified);
  EXPECT_NE(verified.str().find("Verified revision 0012"), std::string::npos);
  // Exactly three entries: Pelk.zip, Pelk.zip.minisig and revision.
  EXPECT_EQ(test::TreeContent(dir.Native("repo")).size(), 3u) << "no temporary file left";
}

TEST_F(PublishTest, PublishesTheNotesAndPagesOnlyWhenGiven) {
  dir.Write("notes.txt", "Faster start.\r\nNew command PELKX.\r\n");
  dir.Write("terms.html", "<p>Terms</p>");
  dir.Write("index.html", "<p>Docs</p>");
  publish::BuildRequest request = Request(12);
  request.notesPath = dir.Native("notes.txt").string();
  request.termsPath = dir.Native("terms.html").string();
  request.docsPath = dir.Native("index.html").string();
  publish::BuildAndPublish(tools, request, out);

  EXPECT_EQ(dir.Read("repo/notes.txt"), "Faster start.\r\nNew command PELKX.\r\n");
  EXPECT_EQ(dir.Read("repo/terms.html"), "<p>Terms</p>");
  EXPECT_EQ(dir.Read("repo/index.html"), "<p>Docs</p>");
  // "Faster start.\r\n" is 15 bytes and "New command PELKX.\r\n" is 20, giving 35.
  EXPECT_NE(out.str().find("notes.txt: 35 bytes"), std::string::npos) << out.str();

  Publish(13);
  EXPECT_EQ(dir.Read("repo/revision"), "13");
  // A publish without notes leaves the earlier notes file in place.
  EXPECT_EQ(dir.Read("repo/notes.txt"), "Faster start.\r\nNew command PELKX.\r\n") << "left as it was";
  // The six entries are the package, its signature, revision, notes.txt, terms.html and
  // index.html.
  EXPECT_EQ(test::TreeContent(dir.Native("repo")).size(), 6u) << "no temporary file left";
}

TEST_F(PublishTest, RefusesNotesThatAreNoPlainTextOfAtMost64KiB) {
  Publish(12);
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"the most there may be", std::string(64 * 1024, 'a'), nullptr},
      {"one byte too many", std::string(64 * 1024 + 1, 'a'), "it is larger than 64 KiB"},
      {"a NUL", std::string("Fix\0", 4), "it is not plain text"},
      {"an escape sequence", "\x1b[2J", "it is not plain text"},
  };
  // The revision advances only after a successful publish, so each refused case tries the next
  // free number.
  std::int32_t revision = 13;
  for (const auto& notes : cases) {
    SCOPED_TRACE(notes.name);
    dir.Write("notes.txt", notes.bytes);
    publish::BuildRequest request = Request(revision);
    request.notesPath = dir.Native("notes.txt").string();
    if (notes.reason == nullptr) {
      publish::BuildAndPublish(tools, request, out);
      EXPECT_EQ(dir.Read("repo/notes.txt"), notes.bytes);
      ++revision;
    } else {
      ExpectRefused(request, notes.reason);
    }
  }
  publish::BuildRequest missing = Request(revision);
  missing.notesPath = dir.Native("none.txt").string();
  ExpectRefused(missing, "it does not exist");
}

TEST_F(PublishTest, TheSameInputGivesTheSameBytes) {
  Publish(12);
  const std::string first = dir.Read("repo/Pelk.zip");
  // Moving a source file's modification time 50 hours back must not change the package, so the
  // archive's bytes do not come from file times.
  fs::last_write_time(dir.Native("addon/readme.txt"), fs::file_time_type::clock::now() - std::chrono::hours(50));
  publish::BuildRequest again = Request(12);
  // force is needed to publish revision 12 over itself.
  again.force = true;
  publish::BuildAndPublish(tools, again, out);
  EXPECT_EQ(dir.Read("repo/Pelk.zip"), first);
}

TEST_F(PublishTest, RefusesBadInputLeavingTheRepositoryAsItWas) {
  Publish(12);
  ExpectRefused(Request(12), "revision 12 is published there");
  // Both an equal revision and a lower one are refused without force.
  ExpectRefused(Request(5), "revision 12 is published there");

  fs::create_symlink("/etc/passwd", dir.Native("addon/commands/passwd"));
  ExpectRefused(Request(13), "commands/passwd is a link");
  fs::remove(dir.Native("addon/commands/passwd"));

  dir.Write("addon/commands/CON.lsp", "x");
  ExpectRefused(Request(13), "commands/CON.lsp: the name CON.lsp is the Windows device name CON");
  fs::remove(dir.Native("addon/commands/CON.lsp"));

  dir.Write("addon/Readme.TXT", "x");
  ExpectRefused(Request(13), "only in letter case");
  fs::remove(dir.Native("addon/Readme.TXT"));

  dir.Write("addon/revision", "99");
  // A file named revision in the add-on would collide with the revision file that publish adds.
  ExpectRefused(Request(13), "revision would be replaced");
  fs::remove(dir.Native("addon/revision"));

  fs::remove(dir.Native("addon/Pelk.lsp"));
  ExpectRefused(Request(13), "holds no Pelk.lsp");

  fs::remove_all(dir.Native("addon"));
  dir.MakeFolder("addon");
  // An add-on folder holding no files at all is refused as empty.
  ExpectRefused(Request(13), "it is empty");
}

// A name in another code page would reach the package as it is and be
// refused by every launcher; it is refused here before anything is built.
TEST_F(PublishTest, RefusesAFileNameThatIsNotUtf8) {
  std::ofstream(dir.Native("addon/commands") / std::string("gr\xF6\xDF" "e.lsp")) << "x";
  // The refusal shows the offending bytes escaped as \x sequences.
  ExpectRefused(Request(13), "commands/gr\\xF6\\xDFe.lsp: the name is not valid UTF-8");
}

// Bit 11 of an entry's flags, in its local header and in the central
// directory, tells other tools that its name is UTF-8.
std::vector<bool> Utf8FlagsOfEntriesNamed(const std::string& zip, const std::string& name) {
  std::vector<bool> flags;
  // ZIP header offsets: a local header keeps its flags at byte 6 and its name at 30, a central
  // directory entry its flags at 8 and its name at 46.
  for (const auto& [signature, flagsAt, nameAt] : {std::tuple{"PK\x03\x04", 6, 30}, std::tuple{"PK\x01\x02", 8, 46}}) {
    // The search resumes 4 bytes on, past the signature just found.
    for (std::size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 4)) {
      if (at + nameAt > zip.size() || zip.compare(at + nameAt, name.size(), name) != 0) continue;
      // The flags field is little-endian, so bit 11 is bit 3 of its second byte, mask 0x08.
      flags.push_back((static_cast<unsigned char>(zip[at + flagsAt + 1]) & 0x08) != 0);
    }
  }
  return flags;
}

TEST_F(PublishTest, WritesNamesThatOtherToolsReadAsUtf8) {
  dir.Write("addon/commands/gr\xC3\xB6\xC3\x9F" "e.lsp", "(defun c:gross ())\r\n");
  Publish(12);

  // One entry gives two hits, its local header and its central directory record, and both must
  // carry the flag.
  EXPECT_EQ(Utf8FlagsOfEntriesNamed(dir.Read("repo/Pelk.zip"), "Pelk/commands/gr\xC3\xB6\xC3\x9F" "e.lsp"),
            std::vector<bool>({true, true}));
}

TEST_F(PublishTest, TakesARepositoryRevisionEndingInALineBreak) {
  Publish(12);
  // A revision file ending in LF or CRLF is read as 12 both by verify and by the check that
  // refuses a republish.
  for (const char* echoed : {"12\n", "12\r\n"}) {
    dir.Write("repo/revision", echoed);
    std::ostringstream verified;
    publish::VerifyRepository(tools, dir.Native("repo").string(), minisign::FormatPublicKeyFile(key.publicKey),
                              verified);
    EXPECT_NE(verified.str().find("Verified revision 0012"), std::string::npos) << verified.str();
    ExpectRefused(Request(12), "revision 12 is published there");
  }
  Publish(13);
  EXPECT_EQ(dir.Read("repo/revision"), "13");
}

TEST_F(PublishTest, ForcePublishesALowerRevision) {
  Publish(12);
  publish::BuildRequest request = Request(3);
  request.force = true;
  publish::BuildAndPublish(tools, request, out);
  EXPECT_EQ(dir.Read("repo/revision"), "3");
}

TEST_F(PublishTest, AnUnwritableRepositoryFolderIsAClearErrorAndStaysAsItWas) {
  Publish(12);
  files.MakeReadOnly();
  // The first write of the publish meets EROFS, and the tree comparison shows nothing was left
  // behind.
  ExpectRefused(Request(13), "Change file");
}

TEST_F(PublishTest, AFailureWhileRenamingPutsTheOldPackageBack) {
  Publish(12);
  // Only the rename onto the repository's revision file fails, with EIO.
  files.FailRenameOnto("revision");
  ExpectRefused(Request(13), "Rename file");
  // With the tree compared too, every earlier step of the publish, the package included, is seen
  // undone.
  EXPECT_EQ(dir.Read("repo/revision"), "12");
}

TEST_F(PublishTest, VerifyCatchesARevisionThatDisagreesWithThePackage) {
  Publish(12);
  dir.Write("repo/revision", "13");
  // The revision file says 13 while the signed package holds 12.
  ExpectVerifyRefused({"holds Pelk revision 0012, but the server offered revision 0013"});
}

TEST_F(PublishTest, VerifyRunsTheLaunchersPackageCheck) {
  Publish(12);
  // A properly signed package without Pelk.lsp, so only the launcher's content check can refuse
  // it.
  test::MakeZip(dir.Native("repo/Pelk.zip"), {test::Folder("Pelk/"), test::File("Pelk/revision", "12\r\n")});
  dir.Write("repo/Pelk.zip.minisig", test::SignatureFileFor(dir.Native("repo/Pelk.zip").string(), key));
  ExpectVerifyRefused({"Check package", "Pelk.lsp"});
}

TEST_F(PublishTest, KeygenNeverReplacesAKey) {
  dir.MakeFolder("keys");
  publish::MakeKeyPair(tools, dir.Native("keys").string(), "", out);
  const auto before = test::TreeContent(dir.Native("keys"));
  // A second keygen into the same folder throws and leaves both key files as they were.
  EXPECT_THROW(publish::MakeKeyPair(tools, dir.Native("keys").string(), "", out), RuntimeError);
  EXPECT_EQ(test::TreeContent(dir.Native("keys")), before);
  // The secret key file is readable and writable by its owner only.
  EXPECT_EQ(fs::status(dir.Native("keys/pelk.key")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// The folder is made, or the refusal comes, before a password is asked for.
TEST_F(PublishTest, KeygenMakesItsFolderForItsOwnerOnly) {
  const fs::path keys = dir.Native("new/keys");
  // The nested folder does not exist yet; PrepareKeyFolder creates it with owner-only access.
  publish::PrepareKeyFolder(tools, keys.string());
  EXPECT_EQ(fs::status(keys).permissions() & fs::perms::all, fs::perms::owner_all);
  publish::MakeKeyPair(tools, keys.string(), "", out);
  EXPECT_TRUE(fs::exists(keys / "pelk.key"));

  try {
    publish::PrepareKeyFolder(tools, keys.string());
    ADD_FAILURE() << "a folder holding a key was taken";
  } catch (const RuntimeError& error) {
    EXPECT_NE(error.description().find("pelk.key is there already"), std::string::npos) << error.description();
  }
  dir.Write("file", "x");
  // A folder cannot be made under a path whose parent is a regular file.
  EXPECT_THROW(publish::PrepareKeyFolder(tools, dir.Native("file/keys").string()), RuntimeError);
}

TEST(PublishedRevisionTest, TakesOnlyOneTo2147483647AndOneLineBreak) {
  EXPECT_EQ(publish::ParsePublishedRevision("1", "r"), 1);
  EXPECT_EQ(publish::ParsePublishedRevision("2147483647", "r"), 2147483647);
  EXPECT_EQ(publish::ParsePublishedRevision("12\n", "r"), 12);
  EXPECT_EQ(publish::ParsePublishedRevision("12\r\n", "r"), 12);
  // Refused: empty text, zero, signs, spaces, values past 2147483647, other number forms, and any
  // line break other than one trailing LF or CRLF.
  for (const char* bad : {"", "0", "-3", "+3", " 3", "3 ", "2147483648", "99999999999", "1e3", "0x10", "\n", "12\n\n",
                          "12\r", "\n12", "12 \n", "12\nx"}) {
    EXPECT_THROW(publish::ParsePublishedRevision(bad, "r"), RuntimeError) << bad;
  }
}

}  // namespace
}  // namespace pelk
