/*
 * Tests the minisign formats the launcher reads: strict Base64, the four-line signature file,
 * public key lines and files, and sealed secret key files. Signatures are made with test keys
 * through the test support, so each test round-trips real data and then changes it. Malformed
 * input must throw a RuntimeError whose description gives the reason and quotes the file name
 * passed in. The hash tests check that a BLAKE2b-512 hash fed in pieces equals the hash of the
 * whole file, and that a hashed signature is checked against the hash the caller supplies, while a
 * legacy signature is checked against the file's own bytes.
 */
#include <gtest/gtest.h>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "sign/Base64.h"
#include "sign/MinisignKeys.h"
#include "sign/MinisignSignature.h"
#include "support/SignedPackages.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

// Cheap scrypt limits: the format is the same as with minisign's own.
constexpr std::uint64_t kTestOps = 524288;
// The memory limit for sealing, 16 MiB, in bytes.
constexpr std::uint64_t kTestMem = 16 * 1024 * 1024;

TEST(Base64Test, RoundTripsEveryLengthAndRefusesWhatIsNotStrict) {
  std::string bytes;
  // Lengths 0 to 69 cover all three remainders modulo 3, so no padding, one '=' and two '=' are
  // each round-tripped many times.
  for (int length = 0; length < 70; ++length) {
    EXPECT_EQ(base64::Decode(base64::Encode(bytes)), bytes) << length;
    // The string grows by one byte per pass, so pass n encodes n bytes.
    bytes += static_cast<char>(length * 37);
  }
  // Two bytes encode to three characters and one '='.
  EXPECT_EQ(base64::Encode("Ed"), "RWQ=");
  // Each of these must be refused: a missing '=', an '=' in the middle, one '=' too many, a
  // character outside the alphabet, a last character whose unused low bits are not zero, a space,
  // a trailing newline, and padding alone.
  for (const char* bad : {"RWQ", "RW=Q", "RWQ==", "R!Q=", "RWR=", "RW Q=", "RWQ=\n", "===="}) {
    EXPECT_FALSE(base64::Decode(bad)) << bad;
  }
}

std::string ValidSignature(const std::string& path, const test::TestKey& key) {
  return test::SignatureFileFor(path, key, "Pelk revision 12");
}

TEST(MinisignSignatureTest, ReadsWhatItWritesWithEitherLineEnd) {
  test::TempDir dir;
  dir.Write("Pelk.zip", "package bytes");
  const test::TestKey key = test::MakeTestKey();
  std::string text = ValidSignature(dir.Native("Pelk.zip").string(), key);
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  for (const std::string& form : {text, crlf}) {
    const minisign::Signature signature = minisign::ParseSignatureFile(form, "sig");
    EXPECT_EQ(signature.algorithm, minisign::Algorithm::kHashed);
    EXPECT_EQ(minisign::VerifyFileSignature(signature, key.publicKey, dir.Native("Pelk.zip").string(),
                                            SignatureCrypto::Default(), "sig"),
              "Pelk revision 12");
  }
}

TEST(MinisignSignatureTest, RefusesMalformedFilesSayingWhy) {
  test::TempDir dir;
  dir.Write("Pelk.zip", "package bytes");
  const std::string good = ValidSignature(dir.Native("Pelk.zip").string(), test::MakeTestKey());
  // The offsets of the second and third lines; the file is the untrusted comment, the signature,
  // the trusted comment and the global signature, one per line.
  const std::size_t second = good.find('\n') + 1;
  const std::size_t third = good.find('\n', second) + 1;
  // The signature line without its newline.
  const std::string line2 = good.substr(second, third - second - 1);
  const std::string rest = good.substr(third);
  // The decoded signature line: two algorithm bytes followed by the rest.
  const std::string decoded = *base64::Decode(line2);
  // Each case changes the good file in one way and names the reason that the error must contain.
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a minisign signature"},
      {"no untrusted comment", "comment: x\n" + line2 + "\n" + rest, "not a minisign signature"},
      {"trusted comment line missing", good.substr(0, third) + rest.substr(rest.find('\n') + 1),
       "not a minisign signature"},
      {"a fifth line", good + "extra\n", "not a minisign signature"},
      {"signature line cut short", good.substr(0, second) + line2.substr(0, 40) + "\n" + rest,
       "the signature line has 30 bytes instead of 74"},
      {"signature line with a stray letter", good.substr(0, second) + line2.substr(0, 41) + "\n" + rest,
       "the signature line is not valid base64"},
      {"unknown algorithm",
       good.substr(0, second) + base64::Encode("Xx" + decoded.substr(2)) + "\n" + rest, "unknown signature algorithm"},
      {"longer than 4 KiB", good + std::string(4096, '\n'), "longer than 4096 bytes"},
  };
  // Every case must throw, with the package error number and the file name quoted in the
  // description.
  for (const auto& each : cases) {
    try {
      minisign::ParseSignatureFile(each.text, "Pelk.zip.minisig");
      ADD_FAILURE() << each.name << ": accepted";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), err::kUnverifiedPackage) << each.name;
      EXPECT_NE(error.description().find(each.reason), std::string::npos) << each.name << ": " << error.description();
      EXPECT_NE(error.description().find("'Pelk.zip.minisig'"), std::string::npos) << each.name;
    }
  }
}

// Bytes that differ from piece to piece, so that a piece fed twice or lost
// changes the hash.
std::string CountingBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // The byte value changes from one position to the next, for example i = 2 gives 262, which wraps
  // to 6; the i / 251 term moves the pattern off its 256-byte cycle.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + i / 251);
  return bytes;
}

TEST(MinisignSignatureTest, AHashTakenInPiecesIsTheHashOfTheFile) {
  SignatureCrypto& crypto = SignatureCrypto::Default();
  test::TempDir dir;
  // 716,803 bytes, which is not a whole number of any of the piece sizes below.
  const std::string content = CountingBytes(700 * 1024 + 3);
  dir.Write("Pelk.zip", content);
  const Blake2b512 fileHash = crypto.HashFileBlake2b512(dir.Native("Pelk.zip").string());

  // One piece for the whole file; odd sizes with a zero-length piece among them; two pieces of 256
  // KiB.
  const std::vector<std::vector<std::size_t>> splits = {
      {content.size()}, {1, 7, 64 * 1024, 0, 300 * 1024}, {256 * 1024, 256 * 1024}};
  for (const auto& pieces : splits) {
    const std::unique_ptr<Blake2b512Stream> stream = crypto.StartBlake2b512();
    std::size_t at = 0;
    for (const std::size_t piece : pieces) {
      stream->Update(std::string_view(content).substr(at, piece));
      at += piece;
      stream->Value();  // looking in between leaves the stream going
    }
    // Feeds whatever the pieces did not cover; for the first split nothing is left.
    stream->Update(std::string_view(content).substr(at));
    EXPECT_EQ(stream->Value(), fileHash) << pieces.size() << " pieces";
  }
}

TEST(MinisignSignatureTest, AHashedSignatureIsCheckedAgainstTheHashTheCallerTookAndALegacyOneAgainstTheFile) {
  SignatureCrypto& crypto = SignatureCrypto::Default();
  test::TempDir dir;
  dir.Write("Pelk.zip", "package bytes");
  const std::string path = dir.Native("Pelk.zip").string();
  const test::TestKey key = test::MakeTestKey();
  const minisign::Signature hashed = minisign::ParseSignatureFile(ValidSignature(path, key), "sig");
  minisign::Signature legacy = hashed;
  legacy.algorithm = minisign::Algorithm::kLegacy;
  // A legacy signature signs the file's bytes directly.
  legacy.signature = crypto.Sign("package bytes", key.secret.key);
  legacy.globalSignature = crypto.Sign(
      std::string(reinterpret_cast<const char*>(legacy.signature.data()), 64) + legacy.trustedComment, key.secret.key);
  const std::unique_ptr<Blake2b512Stream> heard = crypto.StartBlake2b512();
  // A hash of bytes that differ from the file in their last letter.
  heard->Update("package byteZ");

  EXPECT_EQ(minisign::VerifyFileSignature(hashed, key.publicKey, path, crypto, "sig",
                                          crypto.HashFileBlake2b512(path)),
            "Pelk revision 12");
  EXPECT_THROW(minisign::VerifyFileSignature(hashed, key.publicKey, path, crypto, "sig", heard->Value()),
               RuntimeError)
      << "the hash the caller took stands for the file";
  EXPECT_EQ(minisign::VerifyFileSignature(legacy, key.publicKey, path, crypto, "sig", heard->Value()),
            "Pelk revision 12")
      << "the legacy form signs the file itself";
}

TEST(MinisignKeysTest, PublicKeyLineAndFileRoundTrip) {
  const test::TestKey key = test::MakeTestKey();
  // 56 Base64 characters carry 42 bytes, with no padding.
  EXPECT_EQ(key.publicLine.size(), 56u);
  EXPECT_EQ(key.publicLine.substr(0, 2), "RW");
  const minisign::PublicKey fromFile =
      minisign::ParsePublicKeyFile(minisign::FormatPublicKeyFile(key.publicKey), "pelk.pub");
  EXPECT_EQ(fromFile.id, key.publicKey.id);
  EXPECT_EQ(fromFile.key, key.publicKey.key);
  // Dropping the first character leaves 55 characters, which is not a valid Base64 length.
  EXPECT_THROW(minisign::ParsePublicKeyLine(key.publicLine.substr(1), "key"), RuntimeError);
  // 42 bytes, the right length, but with algorithm bytes that are not known.
  EXPECT_THROW(minisign::ParsePublicKeyLine(base64::Encode("Xy" + std::string(40, 'k')), "key"), RuntimeError);
}

TEST(MinisignKeysTest, KeyIdReadsAsMinisignPrintsIt) {
  // The eight id bytes are printed from last to first, each as two upper-case hex digits, so 0xC7
  // comes first.
  EXPECT_EQ(minisign::FormatKeyId({0x16, 0xB1, 0x7E, 0xED, 0x11, 0x53, 0x3C, 0xC7}), "C73C5311ED7EB116");
}

TEST(MinisignKeysTest, AnEncryptedSecretKeyOpensOnlyWithItsPassword) {
  SignatureCrypto& crypto = SignatureCrypto::Default();
  const test::TestKey key = test::MakeTestKey();
  // The cheap limits keep the sealing fast; the password is "right".
  const std::string sealed = minisign::SealSecretKeyFile(key.secret, "right", kTestOps, kTestMem, crypto);

  EXPECT_TRUE(minisign::SecretKeyIsEncrypted(sealed, "pelk.key"));
  EXPECT_EQ(minisign::OpenSecretKeyFile(sealed, "right", crypto, "pelk.key").key, key.secret.key);
  try {
    minisign::OpenSecretKeyFile(sealed, "wrong", crypto, "pelk.key");
    ADD_FAILURE() << "opened with the wrong password";
  } catch (const RuntimeError& error) {
    EXPECT_NE(error.description().find("wrong password"), std::string::npos) << error.description();
  }
}

TEST(MinisignKeysTest, AnUnencryptedKeyOpensWithItsChecksumOrMinisignsEmptyOne) {
  SignatureCrypto& crypto = SignatureCrypto::Default();
  const test::TestKey key = test::MakeTestKey();
  // An empty password with zero limits writes the key unencrypted.
  const std::string plain = minisign::SealSecretKeyFile(key.secret, "", 0, 0, crypto);
  EXPECT_FALSE(minisign::SecretKeyIsEncrypted(plain, "pelk.key"));
  EXPECT_EQ(minisign::OpenSecretKeyFile(plain, "", crypto, "pelk.key").id, key.secret.id);

  // minisign -W leaves the checksum as zeros; a damaged checksum is refused.
  std::string bytes = *base64::Decode(plain.substr(plain.find('\n') + 1, plain.size() - plain.find('\n') - 2));
  std::string zeroed = bytes;
  // The last 32 bytes are the checksum.
  std::fill(zeroed.end() - 32, zeroed.end(), '\0');
  EXPECT_NO_THROW(minisign::OpenSecretKeyFile("untrusted comment: k\n" + base64::Encode(zeroed) + "\n", "", crypto, "k"));
  // Flipping one bit of the checksum must make the key be refused.
  bytes.back() ^= 1;
  EXPECT_THROW(minisign::OpenSecretKeyFile("untrusted comment: k\n" + base64::Encode(bytes) + "\n", "", crypto, "k"),
               RuntimeError);
}

}  // namespace
}  // namespace pelk
