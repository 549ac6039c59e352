#pragma once

#include "platform/SignatureCrypto.h"
#include "platform/modules/ModuleObject.h"

namespace pelk {

// The libsodium signatures of the module moduleFile beside the executable,
// loaded when the first signature or hash is needed. Every call throws
// RuntimeError err::kCannotCreateObject naming the module's path when the
// module cannot be loaded, and otherwise does what the module's primitives do.
class ModuleSignatureCrypto : public SignatureCrypto {
 public:
  explicit ModuleSignatureCrypto(std::string moduleFile);

  bool Verify(const Ed25519Signature& signature, std::string_view message, const Ed25519PublicKey& key) override;
  bool VerifyFile(const Ed25519Signature& signature, const std::string& path, const Ed25519PublicKey& key) override;
  Blake2b512 HashFileBlake2b512(const std::string& path) override;
  std::unique_ptr<Blake2b512Stream> StartBlake2b512() override;
  Sha256 HashFileSha256(const std::string& path) override;
  Blake2b256 HashBlake2b256(std::string_view bytes) override;
  Ed25519SecretKey GenerateKey() override;
  Ed25519Signature Sign(std::string_view message, const Ed25519SecretKey& key) override;
  void RandomBytes(std::uint8_t* out, std::size_t size) override;
  void DeriveFromPassword(std::uint8_t* out, std::size_t size, std::string_view password,
                          const std::array<std::uint8_t, 32>& salt, std::uint64_t opsLimit,
                          std::uint64_t memLimit) override;

 private:
  ModuleObject<SignatureCrypto> crypto_;
};

}  // namespace pelk
