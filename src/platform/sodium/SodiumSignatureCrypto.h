/*
 * Declares the libsodium-backed SignatureCrypto that CryptoModule's factory and
 * SignatureCrypto::Default hand out. The constructor starts libsodium and throws when it cannot,
 * so an object that exists has a started library behind every method.
 */
#pragma once

#include "platform/SignatureCrypto.h"

namespace pelk {

// SignatureCrypto through libsodium.
class SodiumSignatureCrypto : public SignatureCrypto {
 public:
  // Throws RuntimeError kCryptoFailure when libsodium cannot start.
  SodiumSignatureCrypto();

  bool Verify(const Ed25519Signature& signature, std::string_view message, const Ed25519PublicKey& key) override;
  bool VerifyFile(const Ed25519Signature& signature, const std::string& path, const Ed25519PublicKey& key) override;
  Blake2b512 HashFileBlake2b512(const std::string& path) override;
  std::unique_ptr<Blake2b512Stream> StartBlake2b512() override;
  Sha256 HashFileSha256(const std::string& path) override;
  Blake2b256 HashBlake2b256(std::string_view bytes) override;
  // Returns only the secret key; the matching public key is not returned by this method.
  Ed25519SecretKey GenerateKey() override;
  Ed25519Signature Sign(std::string_view message, const Ed25519SecretKey& key) override;
  void RandomBytes(std::uint8_t* out, std::size_t size) override;
  void DeriveFromPassword(std::uint8_t* out, std::size_t size, std::string_view password,
                          const std::array<std::uint8_t, 32>& salt, std::uint64_t opsLimit,
                          std::uint64_t memLimit) override;
};

}  // namespace pelk
