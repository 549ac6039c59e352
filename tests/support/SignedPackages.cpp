/*
 * Makes throwaway minisign keys and signature files for tests, with every cryptographic step done
 * by the default SignatureCrypto.
 */
#include "support/SignedPackages.h"

namespace pelk::test {

TestKey MakeTestKey() {
  SignatureCrypto& crypto = SignatureCrypto::Default();
  TestKey key;
  key.secret.key = crypto.GenerateKey();
  // The key id is filled with random bytes, so two test keys made in one run get different ids.
  crypto.RandomBytes(key.secret.id.data(), key.secret.id.size());
  key.publicKey = minisign::PublicKeyOf(key.secret);
  key.publicLine = minisign::FormatPublicKeyLine(key.publicKey);
  return key;
}

std::string SignatureFileFor(const std::string& path, const TestKey& key, const std::string& trustedComment) {
  return minisign::FormatSignatureFile(
      minisign::SignFile(path, key.secret, trustedComment, SignatureCrypto::Default()), "signature from a test key");
}

}  // namespace pelk::test
