// SignatureCrypto::Default(): the libsodium signatures, loaded from their
// module beside the executable when the first signature or hash is needed.
#include "platform/modules/ModuleSignatureCrypto.h"

#include <utility>

#include "platform/sodium/CryptoModule.h"

namespace pelk {

// Only the module file name is kept; nothing is loaded until the first call.
ModuleSignatureCrypto::ModuleSignatureCrypto(std::string moduleFile)
    : crypto_(std::move(moduleFile), crypto_module::kFactoryName) {}

bool ModuleSignatureCrypto::Verify(const Ed25519Signature& signature, std::string_view message,
                                   const Ed25519PublicKey& key) {
  // Every method first calls crypto_.Get(), which loads the module and makes its object on first
  // use. A failed load throws, and the next call tries again.
  return crypto_.Get().Verify(signature, message, key);
}

bool ModuleSignatureCrypto::VerifyFile(const Ed25519Signature& signature, const std::string& path,
                                       const Ed25519PublicKey& key) {
  return crypto_.Get().VerifyFile(signature, path, key);
}

Blake2b512 ModuleSignatureCrypto::HashFileBlake2b512(const std::string& path) {
  return crypto_.Get().HashFileBlake2b512(path);
}

std::unique_ptr<Blake2b512Stream> ModuleSignatureCrypto::StartBlake2b512() {
  // The stream is made by the module's code, which stays loaded for the rest of the run, so the
  // stream may outlive this call.
  return crypto_.Get().StartBlake2b512();
}

Sha256 ModuleSignatureCrypto::HashFileSha256(const std::string& path) { return crypto_.Get().HashFileSha256(path); }

Blake2b256 ModuleSignatureCrypto::HashBlake2b256(std::string_view bytes) {
  return crypto_.Get().HashBlake2b256(bytes);
}

Ed25519SecretKey ModuleSignatureCrypto::GenerateKey() { return crypto_.Get().GenerateKey(); }

Ed25519Signature ModuleSignatureCrypto::Sign(std::string_view message, const Ed25519SecretKey& key) {
  return crypto_.Get().Sign(message, key);
}

// out must have room for size bytes; the module fills them.
void ModuleSignatureCrypto::RandomBytes(std::uint8_t* out, std::size_t size) { crypto_.Get().RandomBytes(out, size); }

void ModuleSignatureCrypto::DeriveFromPassword(std::uint8_t* out, std::size_t size, std::string_view password,
                                               const std::array<std::uint8_t, 32>& salt, std::uint64_t opsLimit,
                                               std::uint64_t memLimit) {
  // The salt and both limits go to the module unchanged, so the same inputs derive the same bytes.
  crypto_.Get().DeriveFromPassword(out, size, password, salt, opsLimit, memLimit);
}

SignatureCrypto& SignatureCrypto::Default() {
  // The object is constructed once, on the first call, with the module file PELK_CRYPTO_MODULE;
  // every later call shares it and its loaded module.
  static ModuleSignatureCrypto crypto(PELK_CRYPTO_MODULE);
  return crypto;
}

}  // namespace pelk
