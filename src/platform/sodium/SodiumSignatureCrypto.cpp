/*
 * Implements the signature primitives on libsodium. File hashes read the file through ReadInPieces
 * in pieces of kReadPiece bytes, while file verification maps the whole file, since a detached
 * Ed25519 check takes the message in one piece. Ed25519, BLAKE2b and SHA-256 sizes come from the
 * fixed arrays the results are returned in. Every call assumes the constructor ran sodium_init.
 */
#include "platform/sodium/SodiumSignatureCrypto.h"

#include <sodium.h>
#include <vector>

#include "platform/common/ByteFile.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/common/MappedFile.h"
#include "platform/sodium/SodiumBlake2b512Stream.h"

namespace pelk {
namespace {

// 262144 bytes per read; a 1 MiB file takes four reads plus the final empty one.
constexpr std::size_t kReadPiece = 256 * 1024;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Feeds the file to update piece by piece, so that only one piece is held.
template <typename Update>
void ReadInPieces(const std::string& path, Update update) {
  const std::unique_ptr<ByteFile> file = OpenFileForReading(path, "Open file");
  std::vector<char> piece(kReadPiece);
  // The loop ends on the first read returning zero bytes, so an empty file feeds nothing and
  // yields the hash of no input.
  while (const std::size_t got = file->Read(piece.data(), piece.size())) {
    update(reinterpret_cast<const unsigned char*>(piece.data()), got);
  }
}

}  // namespace

SodiumSignatureCrypto::SodiumSignatureCrypto() {
  // sodium_init returns 1 when the library was already started, which is accepted here; only a
  // negative result fails.
  if (sodium_init() < 0) throw RuntimeError(err::kCryptoFailure, "Start libsodium: initialisation failed");
}

bool SodiumSignatureCrypto::Verify(const Ed25519Signature& signature, std::string_view message,
                                   const Ed25519PublicKey& key) {
  return crypto_sign_verify_detached(signature.data(), Bytes(message), message.size(), key.data()) == 0;
}

bool SodiumSignatureCrypto::VerifyFile(const Ed25519Signature& signature, const std::string& path,
                                       const Ed25519PublicKey& key) {
  // The mapping holds the file's bytes only while file lives, and Verify finishes before it is
  // unmapped.
  const MappedFile file(path);
  return Verify(signature, file.bytes(), key);
}

Blake2b512 SodiumSignatureCrypto::HashFileBlake2b512(const std::string& path) {
  SodiumBlake2b512Stream stream;
  // The stream keeps the running state and the lambda only forwards each piece, so the result
  // equals hashing the file's bytes in one go.
  ReadInPieces(path, [&](const unsigned char* data, std::size_t size) {
    stream.Update({reinterpret_cast<const char*>(data), size});
  });
  return stream.Value();
}

std::unique_ptr<Blake2b512Stream> SodiumSignatureCrypto::StartBlake2b512() {
  return std::make_unique<SodiumBlake2b512Stream>();
}

Sha256 SodiumSignatureCrypto::HashFileSha256(const std::string& path) {
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  ReadInPieces(path, [&](const unsigned char* data, std::size_t size) {
    crypto_hash_sha256_update(&state, data, size);
  });
  Sha256 hash{};
  crypto_hash_sha256_final(&state, hash.data());
  return hash;
}

Blake2b256 SodiumSignatureCrypto::HashBlake2b256(std::string_view bytes) {
  Blake2b256 hash{};
  // Unkeyed BLAKE2b whose output length is the array's size, 32 bytes.
  crypto_generichash(hash.data(), hash.size(), Bytes(bytes), bytes.size(), nullptr, 0);
  return hash;
}

Ed25519SecretKey SodiumSignatureCrypto::GenerateKey() {
  Ed25519PublicKey publicKey{};
  Ed25519SecretKey secretKey{};
  // The public key is thrown away; libsodium's Ed25519 secret key carries it in its second half.
  crypto_sign_keypair(publicKey.data(), secretKey.data());
  return secretKey;
}

Ed25519Signature SodiumSignatureCrypto::Sign(std::string_view message, const Ed25519SecretKey& key) {
  Ed25519Signature signature{};
  // Passing nullptr for the length skips reporting it, as a detached signature always fills the
  // whole array.
  crypto_sign_detached(signature.data(), nullptr, Bytes(message), message.size(), key.data());
  return signature;
}

void SodiumSignatureCrypto::RandomBytes(std::uint8_t* out, std::size_t size) { randombytes_buf(out, size); }

void SodiumSignatureCrypto::DeriveFromPassword(std::uint8_t* out, std::size_t size, std::string_view password,
                                               const std::array<std::uint8_t, 32>& salt, std::uint64_t opsLimit,
                                               std::uint64_t memLimit) {
  // The call returns nonzero on failure, and the message names memLimit so that a failure can be
  // traced to the limit asked for.
  if (crypto_pwhash_scryptsalsa208sha256(out, size, password.data(), password.size(), salt.data(), opsLimit,
                                         static_cast<std::size_t>(memLimit)) != 0) {
    throw RuntimeError(err::kCryptoFailure,
                       "Derive key from password: scrypt with a memory limit of " + std::to_string(memLimit) +
                           " bytes failed");
  }
}

}  // namespace pelk
