// Install / Update with an update key: the signature is checked before the
// installation is touched, and every bad signature leaves it byte-identical.
#include <gtest/gtest.h>

#include "HandlerRun.h"
#include "InstalledAddon.h"
#include "PublishedPackage.h"
#include "core/TermsAccepted.h"
#include "files/TreeListing.h"
#include "install/CommandCheck.h"
#include "support/RecordingWindow.h"
#include "support/SignedPackages.h"
#include "support/TestServices.h"

namespace pelk {
namespace {

using test::ShownBox;

// Revision 11 is laid out in dir and revision 12 is published, so every run is an update from 0011
// to 0012. The tests differ only in the key line the launcher gets and in what the server holds as
// Pelk.zip.minisig.
class SignedUpdateTest : public ::testing::Test {
 public:
  SignedUpdateTest() {
    test::LayOutInstalledAddon(dir, 11, "(setq a 1)\r\n");
    update.Publish(12);
    // A global outlives each test, so it is reset here; without this, one test's acceptance would
    // carry into the next.
    TermsAccepted = kFalse;
  }

  // The zip that SignatureFileFor signs. Publish rewrites it, so a signature made before a later
  // Publish covers the older bytes.
  std::string PackagePath() const { return update.folder.Native("Pelk.zip").string(); }
  // Written beside the zip in the served folder, so the launcher finds it at the package's path
  // plus ".minisig".
  void PublishSignature(const std::string& text) const { update.folder.Write("Pelk.zip.minisig", text); }

  // Runs the handler as a launcher built with keyLine, answering Yes.
  void RunUpdate(const std::string& keyLine) {
    // keyLine takes the update key's place in the addresses, and "" builds a launcher without a
    // key. The window and services belong to the fixture, so boxes, status lines and progress can
    // be checked after the handler returns. ctx_ keeps the context alive for the rest of the test.
    ctx_ = std::make_unique<LauncherContext>(LauncherContext{
        dir.path(), {update.repo(), update.probe(), "http://127.0.0.1:9/", keyLine}, {}, window, sys.services});
    ctx_->state.AcadFound = kTrue;
    // The start-up state the handler reads: AcadFound set and revision 11 installed, matching what
    // the constructor laid out.
    ctx_->state.InstalledRevision = 11;
    // Queued before the click so that the question shown first is answered Yes.
    sys.boxes.Answer(box::kYes);
    Command_Check_Click(*ctx_);
  }

  // Returns the text of the one "Package Check" box after the question.
  std::string ExpectRefusedWithTheInstallationUnchanged(const std::map<std::string, std::string>& before) {
    // TreeContent maps each path to its bytes. Comparing it with the snapshot taken before the run
    // shows that nothing was written and the downloaded zip was removed.
    EXPECT_EQ(test::TreeContent(dir.path()), before) << "Pelk.zip gone, everything else byte-identical";
    EXPECT_FALSE(window.unloaded) << "the launcher stays open";
    EXPECT_TRUE(window.buttonEnabled[Button::Run]) << "the old installation still works";
    // On any other count the failure is reported and an empty text is returned, so the caller's
    // text checks fail instead of indexing a missing box.
    if (sys.boxes.shown().size() != 2u) {
      ADD_FAILURE() << "the question and one refusal: " << ::testing::PrintToString(sys.boxes.shown());
      return {};
    }
    const ShownBox& refusal = sys.boxes.shown()[1];
    EXPECT_EQ(refusal.title, "Package Check");
    EXPECT_EQ(refusal.style, 16);
    return refusal.text;
  }

  void ExpectSignatureRefusedWithTheInstallationUnchanged(const std::map<std::string, std::string>& before) {
    const std::string refusal = ExpectRefusedWithTheInstallationUnchanged(before);
    // rfind at position 0 is a prefix check.
    EXPECT_EQ(refusal.rfind("The downloaded package could not be verified, so it was not installed.\n\n", 0), 0u)
        << refusal;
    EXPECT_TRUE(refusal.ends_with("\n\nThe installed revision 0011 stays as it is.")) << refusal;
    // The front of StatusMessages is the newest line, as the success checks below also rely on.
    EXPECT_EQ(window.StatusMessages().front(), "Package signature check failed.");
  }

  test::TempDir dir;
  test::UpdateServer update;
  test::TestServices sys;
  test::TermsAnsweringWindow window;
  // SignedByAnotherKey relies on a second MakeTestKey call giving a different key.
  test::TestKey key = test::MakeTestKey();

 private:
  std::unique_ptr<LauncherContext> ctx_;
};

TEST_F(SignedUpdateTest, AValidSignatureInstallsAndLogsTheKeyIdAndTheTrustedComment) {
  PublishSignature(test::SignatureFileFor(PackagePath(), key, "Pelk revision 12, 2026-12-13"));

  RunUpdate(key.publicLine);

  EXPECT_EQ(window.StatusMessages().front(), "Pelk revision 0012 installed successfully.");
  const std::vector<std::string> lines = window.StatusMessages();
  // The key id is printed through FormatKeyId, the same formatter the minisign tool case pads its
  // id to match.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Package signed with the update key " + minisign::FormatKeyId(key.publicKey.id) +
                          ": Pelk revision 12, 2026-12-13"),
            lines.end());
  EXPECT_EQ(dir.Read("Pelk/revision"), "12\r\n");
  EXPECT_FALSE(dir.Exists("Pelk.zip"));
  // The package's body reaches the signature check and the progress bar alike.
  const std::uint64_t packageBytes = update.folder.Read("Pelk.zip").size();
  // A progress entry whose done and total both equal the zip's size shows that the whole body
  // passed through the progress reporting.
  EXPECT_NE(std::find(window.progress.begin(), window.progress.end(),
                      test::ShownProgress{packageBytes, packageBytes, ProgressUnit::Bytes}),
            window.progress.end());
}

// The package is hashed while it downloads: the hash must stand for the file
// the redirect led to, not for the page that came with the redirect.
TEST_F(SignedUpdateTest, APackageBehindARedirectIsCheckedByWhatWasStored) {
  PublishSignature(test::SignatureFileFor(PackagePath(), key, "Pelk revision 12, moved"));
  // The repository path now redirects, and the moved path serves the same bytes the signature was
  // made over.
  update.server.ServeRedirect("/vault/repository/Pelk/Pelk.zip", update.server.Url("/moved/Pelk.zip"));
  update.server.ServeBody("/moved/Pelk.zip", update.folder.Read("Pelk.zip"), 200, "application/zip");

  RunUpdate(key.publicLine);

  EXPECT_EQ(window.StatusMessages().front(), "Pelk revision 0012 installed successfully.");
  // One GET shows the body was fetched only once, so the check could only have used what that
  // download stored.
  EXPECT_EQ(update.RequestsFor("/moved/Pelk.zip", "GET"), 1);
}

TEST_F(SignedUpdateTest, WithoutAKeyTheSignatureIsNeitherFetchedNorNeeded) {
  RunUpdate("");

  EXPECT_EQ(window.StatusMessages().front(), "Pelk revision 0012 installed successfully.");
  // An empty method counts requests of every kind, so not even a HEAD for the signature was sent.
  EXPECT_EQ(update.RequestsFor("/vault/repository/Pelk/Pelk.zip.minisig"), 0);
}

// One way to spoil the signature, and the text the refusal box must contain.
struct BadSignature {
  const char* name;
  // Damages the published package or signature; gets the fixture.
  void (*damage)(SignedUpdateTest&);
  const char* reason;  // part of the box's text
};

// A signature of the zip as it stands now, made with the fixture's key and the default trusted
// comment.
std::string Signed(SignedUpdateTest& t) { return test::SignatureFileFor(t.PackagePath(), t.key); }

// Splits on '\n', drops any text after the last one, and rejoins each line with '\n'. The index
// must name an existing line. For example, ("a\nb\n", 1, "x") gives "a\nx\n".
std::string ReplaceLine(const std::string& text, int index, const std::string& line) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines[index] = line;
  std::string joined;
  for (const std::string& each : lines) joined += each + "\n";
  return joined;
}

const BadSignature kBadSignatures[] = {
    {"OneFlippedByteInThePackage",
     [](SignedUpdateTest& t) {
       t.PublishSignature(Signed(t));
       std::string package = t.update.folder.Read("Pelk.zip");
       package[package.size() / 2] ^= 0x01;
       t.update.folder.Write("Pelk.zip", package);
     },
     "the signature does not match the downloaded package"},
    {"TruncatedSignature", [](SignedUpdateTest& t) { t.PublishSignature(Signed(t).substr(0, 100)); },
     "not a minisign signature"},
    {"SignedByAnotherKey",
     [](SignedUpdateTest& t) {
       t.PublishSignature(test::SignatureFileFor(t.PackagePath(), test::MakeTestKey()));
     },
     "signed with another key"},
    {"SignatureOverAnOlderPackage",
     [](SignedUpdateTest& t) {
       t.update.Publish(11);
       const std::string older = Signed(t);
       // The server again offers revision 12, but the signature covers the zip of revision 11.
       t.update.Publish(12);
       t.PublishSignature(older);
     },
     "the signature does not match the downloaded package"},
    {"MissingSignature", [](SignedUpdateTest&) {},
     "the signature is missing on the server: the server answered 404 Not Found"},
    {"ServerErrorInsteadOfTheSignature",
     [](SignedUpdateTest& t) {
       // A valid signature behind a 500 status, so the refusal has to come from the status and not
       // from the body.
       t.update.server.ServeBody("/vault/repository/Pelk/Pelk.zip.minisig", Signed(t), 500);
     },
     "the server answered 500 Internal Server Error instead of the signature"},
    {"SignatureCutShort",
     [](SignedUpdateTest& t) {
       t.update.server.ServeCutOff("/vault/repository/Pelk/Pelk.zip.minisig", Signed(t).substr(0, 100), 300);
     },
     "the signature could not be downloaded: the connection was cut off\n"},
    {"OneMegabyteSignature",
     [](SignedUpdateTest& t) { t.PublishSignature(Signed(t) + std::string(1024 * 1024, 'A')); },
     "longer than 4096 bytes"},
    {"MalformedBase64",
     [](SignedUpdateTest& t) {
       const std::string text = Signed(t);
       t.PublishSignature(ReplaceLine(text, 1, "RUT!" + text.substr(text.find('\n') + 5, 96)));
     },
     "the signature line is not valid base64"},
    {"TrustedCommentAlteredAfterSigning",
     [](SignedUpdateTest& t) {
       // The trusted comment is replaced after signing, so the global signature over it no longer
       // matches.
       t.PublishSignature(ReplaceLine(Signed(t), 2, "trusted comment: Pelk revision 13"));
     },
     "the trusted comment does not match its signature"},
};

class BadSignatureTest : public SignedUpdateTest, public ::testing::WithParamInterface<BadSignature> {};

TEST_P(BadSignatureTest, IsRefusedWithTheInstallationByteIdentical) {
  // The snapshot is taken before damage runs. Every case changes only the server's side, so dir
  // must still match it afterwards.
  const auto before = test::TreeContent(dir.path());
  GetParam().damage(*this);

  RunUpdate(key.publicLine);

  ExpectSignatureRefusedWithTheInstallationUnchanged(before);
  // Stops the test before box [1] is read when the count differs.
  ASSERT_EQ(sys.boxes.shown().size(), 2u);
  EXPECT_NE(sys.boxes.shown()[1].text.find(GetParam().reason), std::string::npos) << sys.boxes.shown()[1].text;
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Cases, BadSignatureTest, ::testing::ValuesIn(kBadSignatures),
                         [](const auto& info) { return std::string(info.param.name); });

// A validly signed package is installed only as the revision the server
// offered: the signature binds the content, and so its Pelk/revision, and
// the trusted comment, when it names a revision, must name that one too.
struct WrongRevision {
  const char* name;
  int packaged;         // the revision the signed package holds; the server offers 12
  const char* comment;  // the signature's trusted comment
  const char* box;
};

const WrongRevision kWrongRevisions[] = {
    {"OldSignedPackageOfferedAsNewer", 5, "Pelk revision 5, 2026-12-13",
     "The downloaded package holds Pelk revision 0005, but the server offered revision 0012."},
    {"CommentNamingAnotherRevision", 12, "Pelk revision 13, 2026-12-13",
     "The downloaded package holds Pelk revision 0012, but its signature was made for revision 0013 "
     "(\"Pelk revision 13, 2026-12-13\")."},
};

class WrongRevisionTest : public SignedUpdateTest, public ::testing::WithParamInterface<WrongRevision> {};

TEST_P(WrongRevisionTest, IsRefusedWithTheInstallationByteIdentical) {
  // The zip holds the packaged revision, while the revision resource is overwritten so that the
  // server offers 12.
  update.Publish(GetParam().packaged);
  update.PublishRevisionText("12");
  PublishSignature(test::SignatureFileFor(PackagePath(), key, GetParam().comment));
  const auto before = test::TreeContent(dir.path());

  RunUpdate(key.publicLine);

  // The whole refusal text must match exactly, not just contain it.
  EXPECT_EQ(ExpectRefusedWithTheInstallationUnchanged(before), GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongRevisionTest, ::testing::ValuesIn(kWrongRevisions),
                         [](const auto& info) { return std::string(info.param.name); });

struct AcceptedComment {
  const char* name;
  const char* comment;
};

// Comments that name the package's revision in another form, and those of
// packages signed by hand, which name none.
const AcceptedComment kAcceptedComments[] = {
    {"RevisionWithLeadingZeros", "Pelk revision 0012"},
    {"NoRevisionNamed", "signed by hand on the build machine"},
    {"RevisionWordWithoutANumber", "Pelk revision notes"},
};

class AcceptedCommentTest : public SignedUpdateTest, public ::testing::WithParamInterface<AcceptedComment> {};

TEST_P(AcceptedCommentTest, InstallsThePackage) {
  // A valid signature whose trusted comment either names revision 12 in another form or names no
  // revision.
  PublishSignature(test::SignatureFileFor(PackagePath(), key, GetParam().comment));

  RunUpdate(key.publicLine);

  EXPECT_EQ(window.StatusMessages().front(), "Pelk revision 0012 installed successfully.");
  EXPECT_EQ(dir.Read("Pelk/revision"), "12\r\n");
}

INSTANTIATE_TEST_SUITE_P(Comments, AcceptedCommentTest, ::testing::ValuesIn(kAcceptedComments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignedUpdateTest, ALongSignatureIsNotReadPastItsLimit) {
  // The stream would send 64 MiB of "A". The returned counter records how many bytes actually left
  // the server.
  const loopback::SentBytes sent =
      update.server.ServeStream("/vault/repository/Pelk/Pelk.zip.minisig", 64ull * 1024 * 1024, "A");

  RunUpdate(key.publicLine);

  EXPECT_EQ(sys.boxes.shown().back().title, "Package Check");
  // The 16 MiB bound leaves room for buffering past the 4 KiB limit while still failing a launcher
  // that reads the whole stream.
  EXPECT_LT(sent->load(), 16ull * 1024 * 1024) << "the launcher stopped reading soon after 4 KiB";
}

// Packages signed by the minisign tool itself, in both of its forms.
class MinisignToolTest : public SignedUpdateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MinisignToolTest, APackageSignedByMinisignInstalls) {
  const test::TempDir keys;
  const std::string pub = keys.Native("m.pub").string();
  const std::string secret = keys.Native("m.key").string();
  // -G makes a key pair, and -W leaves the secret key without a password. Paths are single-quoted
  // for the shell.
  ASSERT_EQ(test::RunCommand(PELK_MINISIGN " -G -W -p '" + pub + "' -s '" + secret + "' >/dev/null"), 0);
  // -S signs the zip with the trusted comment given by -t. The parameter adds -l for the legacy
  // form or nothing for the hashed form.
  ASSERT_EQ(test::RunCommand(PELK_MINISIGN " -S " + std::string(GetParam()) + " -s '" + secret + "' -m '" +
                             PackagePath() + "' -t 'Pelk revision 12 by minisign' </dev/null >/dev/null"),
            0);
  const std::string publicFile = keys.Read("m.pub");

  // The key is the 56 base64 characters on the line after the public key file's comment line.
  RunUpdate(publicFile.substr(publicFile.find('\n') + 1, 56));

  EXPECT_EQ(window.StatusMessages().front(), "Pelk revision 0012 installed successfully.");
  const std::vector<std::string> lines = window.StatusMessages();
  // The tool names the key by the same id in its public key file, but
  // without the id's leading zeros.
  const std::size_t idStart = publicFile.find("public key ") + 11;
  std::string keyId = publicFile.substr(idStart, publicFile.find('\n', idStart) - idStart);
  // Left-padded to 16 digits, e.g. a 14-digit id gains two leading zeros.
  keyId.insert(0, 16 - keyId.size(), '0');
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Package signed with the update key " + keyId + ": Pelk revision 12 by minisign"),
            lines.end());
}

// An empty parameter names the hashed case, and "-l" names the legacy case.
INSTANTIATE_TEST_SUITE_P(Forms, MinisignToolTest, ::testing::Values("", "-l"),
                         [](const auto& info) { return std::string(*info.param ? "Legacy" : "Hashed"); });

}  // namespace
}  // namespace pelk
