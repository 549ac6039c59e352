/*
 * Reads and writes minisign key files. A public key is a 42-byte decoded line split into id and
 * Ed25519 key. A secret key is a 158-byte record: DecodeSecretKey checks its header, and
 * ApplyPassword XORs its sealed tail with an scrypt stream when the key is protected. A
 * BLAKE2b-256 checksum over the algorithm, id and key catches a wrong password or damage. Opening
 * and sealing go through SignatureCrypto for hashing, key derivation and randomness, and wipe
 * their working buffers before returning.
 */
#include "sign/MinisignKeys.h"

#include <algorithm>
#include <cstring>

#include "sign/Base64.h"
#include "sign/MinisignLines.h"

namespace pelk::minisign {
namespace {

constexpr std::string_view kEd25519 = "Ed";
constexpr std::string_view kScrypt = "Sc";
// Two zero bytes. A plain literal would end the view at the first NUL, so the length is given
// explicitly.
constexpr std::string_view kNoKdf{"\0\0", 2};
constexpr std::string_view kBlake2b = "B2";
constexpr std::size_t kPublicKeyBytes = 2 + 8 + 32;
// The part that a password protects: key id, secret key, checksum.
constexpr std::size_t kSealedBytes = 8 + 64 + 32;
// The header of 2 + 2 + 2 tag bytes puts the salt at 6, the two 8-byte limits at 38 and the sealed
// part at 54, for 54 + 104 = 158 bytes in all.
constexpr std::size_t kSaltOffset = 6;
constexpr std::size_t kLimitsOffset = kSaltOffset + 32;
constexpr std::size_t kSealedOffset = kLimitsOffset + 16;
constexpr std::size_t kSecretKeyBytes = kSealedOffset + kSealedBytes;

// Views the array's bytes as chars without copying; the view is valid only while the array lives.
template <std::size_t N>
std::string_view View(const std::array<std::uint8_t, N>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), N};
}

template <std::size_t N>
void CopyOut(std::string_view from, std::array<std::uint8_t, N>& to) {
  std::memcpy(to.data(), from.data(), N);
}

// Reads the first 8 bytes, least significant first: 01 00 00 00 00 00 00 00 gives 1. The caller
// must pass at least 8 bytes.
std::uint64_t ReadLittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 8; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

// The inverse of ReadLittleEndian: 1 becomes 01 followed by seven zero bytes.
std::string LittleEndian(std::uint64_t value) {
  std::string bytes(8, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
  return bytes;
}

// The base64 line after the comment line of a key file.
std::string_view KeyLine(std::string_view text, const std::string& source) {
  const std::vector<std::string_view> lines = SplitLines(text);
  // Only the first two lines are looked at; any further lines are ignored. Refuse throws, so the
  // return is reached only for a well-formed start.
  if (lines.size() < 2 || lines[0].substr(0, kUntrustedPrefix.size()) != kUntrustedPrefix) {
    Refuse(source, "not a minisign key file (no \"untrusted comment:\" line followed by the key)");
  }
  return lines[1];
}

std::string DecodeSecretKey(std::string_view text, const std::string& source) {
  // DecodeField enforces the 158-byte length before the tag bytes 0 to 5 are checked.
  std::string bytes = DecodeField(KeyLine(text, source), kSecretKeyBytes, "the secret key", source);
  const std::string_view view(bytes);
  if (view.substr(0, 2) != kEd25519) Refuse(source, "not an Ed25519 secret key");
  if (view.substr(2, 2) != kScrypt && view.substr(2, 2) != kNoKdf) Refuse(source, "unknown key protection");
  if (view.substr(4, 2) != kBlake2b) Refuse(source, "unknown checksum algorithm");
  return bytes;
}

// Covers the same "Ed", id and 64-byte key that precede the stored checksum, so unsealing with a
// wrong password yields a mismatch.
Blake2b256 Checksum(const SecretKey& key, SignatureCrypto& crypto) {
  return crypto.HashBlake2b256(std::string(kEd25519) + std::string(View(key.id)) + std::string(View(key.key)));
}

// XORs the sealed part with the scrypt stream of the password: the same
// call seals and opens.
void ApplyPassword(std::string& bytes, std::string_view password, SignatureCrypto& crypto) {
  std::array<std::uint8_t, 32> salt{};
  CopyOut(std::string_view(bytes).substr(kSaltOffset, 32), salt);
  // The limits are read from the file itself, so opening uses whatever cost the key was sealed
  // with.
  const std::uint64_t opsLimit = ReadLittleEndian(std::string_view(bytes).substr(kLimitsOffset, 8));
  const std::uint64_t memLimit = ReadLittleEndian(std::string_view(bytes).substr(kLimitsOffset + 8, 8));
  std::array<std::uint8_t, kSealedBytes> stream{};
  crypto.DeriveFromPassword(stream.data(), stream.size(), password, salt, opsLimit, memLimit);
  for (std::size_t i = 0; i < kSealedBytes; ++i) bytes[kSealedOffset + i] ^= static_cast<char>(stream[i]);
  // The derived stream is zeroed before the function returns, so it does not stay in memory.
  std::fill(stream.begin(), stream.end(), 0);
}

}  // namespace

// Walks from the last id byte to the first: bytes 01 02 03 04 05 06 07 08 print as
// 0807060504030201.
std::string FormatKeyId(const KeyId& id) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = id.size(); i-- > 0;) {
    text += kHex[id[i] >> 4];
    text += kHex[id[i] & 15];
  }
  return text;
}

// Decoded layout: bytes 0 and 1 the algorithm, 2 to 9 the id, 10 to 41 the key.
PublicKey ParsePublicKeyLine(std::string_view line, const std::string& source) {
  const std::string bytes = DecodeField(line, kPublicKeyBytes, "the public key", source);
  if (std::string_view(bytes).substr(0, 2) != kEd25519) Refuse(source, "not an Ed25519 public key");
  PublicKey key;
  CopyOut(std::string_view(bytes).substr(2, 8), key.id);
  CopyOut(std::string_view(bytes).substr(10, 32), key.key);
  return key;
}

PublicKey ParsePublicKeyFile(std::string_view text, const std::string& source) {
  return ParsePublicKeyLine(KeyLine(text, source), source);
}

std::string FormatPublicKeyLine(const PublicKey& key) {
  return base64::Encode(std::string(kEd25519) + std::string(View(key.id)) + std::string(View(key.key)));
}

std::string FormatPublicKeyFile(const PublicKey& key) {
  return std::string(kUntrustedPrefix) + "minisign public key " + FormatKeyId(key.id) + "\n" +
         FormatPublicKeyLine(key) + "\n";
}

bool SecretKeyIsEncrypted(std::string_view text, const std::string& source) {
  // The whole file is decoded and checked, so a malformed file throws instead of answering false.
  return std::string_view(DecodeSecretKey(text, source)).substr(2, 2) == kScrypt;
}

SecretKey OpenSecretKeyFile(std::string_view text, std::string_view password, SignatureCrypto& crypto,
                            const std::string& source) {
  std::string bytes = DecodeSecretKey(text, source);
  // The tag, not the password, decides: for an unencrypted key the password is never used.
  const bool encrypted = std::string_view(bytes).substr(2, 2) == kScrypt;
  if (encrypted) ApplyPassword(bytes, password, crypto);
  const std::string_view sealed = std::string_view(bytes).substr(kSealedOffset);
  SecretKey key;
  CopyOut(sealed.substr(0, 8), key.id);
  CopyOut(sealed.substr(8, 64), key.key);
  const std::string_view stored = sealed.substr(72, 32);
  // minisign leaves the checksum of an unencrypted key empty.
  const bool emptyChecksum = !encrypted && stored.find_first_not_of('\0') == std::string_view::npos;
  // An unencrypted key passes when the stored checksum matches or is all zero; an encrypted one
  // only on a match.
  const bool matches = stored == View(Checksum(key, crypto));
  // The decoded copy holds the unsealed secret and is wiped before Refuse can throw.
  std::fill(bytes.begin(), bytes.end(), '\0');
  if (!matches && !emptyChecksum) {
    Refuse(source, encrypted ? "wrong password, or a damaged secret key" : "the secret key is damaged");
  }
  return key;
}

std::string SealSecretKeyFile(const SecretKey& key, std::string_view password, std::uint64_t opsLimit,
                              std::uint64_t memLimit, SignatureCrypto& crypto) {
  // An empty password writes the two-zero-byte derivation tag, an all-zero salt and zero limits.
  const bool encrypt = !password.empty();
  std::array<std::uint8_t, 32> salt{};
  if (encrypt) crypto.RandomBytes(salt.data(), salt.size());
  std::string bytes = std::string(kEd25519) + std::string(encrypt ? kScrypt : kNoKdf) + std::string(kBlake2b) +
                      std::string(View(salt)) + LittleEndian(encrypt ? opsLimit : 0) +
                      LittleEndian(encrypt ? memLimit : 0) + std::string(View(key.id)) +
                      std::string(View(key.key)) + std::string(View(Checksum(key, crypto)));
  // Sealing runs after the checksum is appended, so the checksum is XORed too; OpenSecretKeyFile
  // unseals before comparing it.
  if (encrypt) ApplyPassword(bytes, password, crypto);
  const std::string text = std::string(kUntrustedPrefix) + "minisign encrypted secret key\n" +
                           base64::Encode(bytes) + "\n";
  std::fill(bytes.begin(), bytes.end(), '\0');
  return text;
}

PublicKey PublicKeyOf(const SecretKey& key) {
  PublicKey publicKey;
  publicKey.id = key.id;
  // Copies bytes 32 to 63 of the 64-byte secret key.
  std::copy(key.key.begin() + 32, key.key.end(), publicKey.key.begin());
  return publicKey;
}

}  // namespace pelk::minisign
