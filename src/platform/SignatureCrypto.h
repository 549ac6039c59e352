#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pelk {

using Ed25519PublicKey = std::array<std::uint8_t, 32>;
// A signing key of 64 bytes: 32 private bytes, then the public key made from them.
using Ed25519SecretKey = std::array<std::uint8_t, 64>;
using Ed25519Signature = std::array<std::uint8_t, 64>;
using Blake2b512 = std::array<std::uint8_t, 64>;
using Blake2b256 = std::array<std::uint8_t, 32>;
using Sha256 = std::array<std::uint8_t, 32>;

// A BLAKE2b-512 hash taken over bytes that arrive in pieces.
class Blake2b512Stream {
 public:
  virtual ~Blake2b512Stream() = default;
  virtual void Update(std::string_view bytes) = 0;
  // The hash of every byte given so far; more may follow.
  virtual Blake2b512 Value() const = 0;
};

// The signature primitives that update packages are checked and made with.
// Files are named by the logic's paths; a file that cannot be read throws
// RuntimeError naming it. Nothing here logs or keeps a secret.
class SignatureCrypto {
 public:
  virtual ~SignatureCrypto() = default;
  static SignatureCrypto& Default();

  // Whether signature is the Ed25519 signature of message by key.
  virtual bool Verify(const Ed25519Signature& signature, std::string_view message,
                      const Ed25519PublicKey& key) = 0;
  // The same for the whole content of a file. Pure Ed25519 needs the message
  // at once, so the file is mapped into memory (read-only, paged in from
  // the disk cache, never copied); prefer hashed signatures for big files.
  virtual bool VerifyFile(const Ed25519Signature& signature, const std::string& path,
                          const Ed25519PublicKey& key) = 0;

  // Hashes read the file in pieces: memory stays flat whatever its size.
  virtual Blake2b512 HashFileBlake2b512(const std::string& path) = 0;
  // The same hash for bytes handed over as they come, such as a download's.
  virtual std::unique_ptr<Blake2b512Stream> StartBlake2b512() = 0;
  virtual Sha256 HashFileSha256(const std::string& path) = 0;
  virtual Blake2b256 HashBlake2b256(std::string_view bytes) = 0;

  // A new key pair from the system's random source.
  virtual Ed25519SecretKey GenerateKey() = 0;
  virtual Ed25519Signature Sign(std::string_view message, const Ed25519SecretKey& key) = 0;
  virtual void RandomBytes(std::uint8_t* out, std::size_t size) = 0;
  // scrypt (salsa20/8, SHA-256) of password, stretched to size bytes.
  // Throws RuntimeError when the limits cannot be met (not enough memory).
  virtual void DeriveFromPassword(std::uint8_t* out, std::size_t size, std::string_view password,
                                  const std::array<std::uint8_t, 32>& salt, std::uint64_t opsLimit,
                                  std::uint64_t memLimit) = 0;
};

}  // namespace pelk
