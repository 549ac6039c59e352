#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SignatureCrypto.h"
#include "sign/MinisignKeys.h"

// minisign's detached signature (.minisig): an "untrusted comment: " line,
// the base64 of the algorithm ("Ed": Ed25519 over the file itself, "ED":
// over its BLAKE2b-512 hash), the key id and the 64-byte signature, a
// "trusted comment: " line, and the base64 of the global signature: Ed25519
// over the signature followed by the trusted comment.
namespace pelk::minisign {

// A signature file is a few hundred bytes; anything longer is refused
// unread.
inline constexpr std::size_t kMaxSignatureFileBytes = 4096;

enum class Algorithm { kLegacy, kHashed };

struct Signature {
  Algorithm algorithm = Algorithm::kHashed;
  KeyId keyId{};
  Ed25519Signature signature{};
  std::string trustedComment;
  Ed25519Signature globalSignature{};
};

// Throws RuntimeError kUnverifiedPackage naming source when text is longer
// than kMaxSignatureFileBytes or is no well-formed minisign signature.
Signature ParseSignatureFile(std::string_view text, const std::string& source);
std::string FormatSignatureFile(const Signature& signature, std::string_view untrustedComment);

// Checks signature against key and the file at path: the key id, the
// global signature over the trusted comment, then the file itself (hashed
// in pieces, or mapped for the legacy form). A hashed signature is checked
// against fileHash instead when the caller has it: the BLAKE2b-512 hash of
// exactly the bytes the file holds, taken while they were written. Returns
// the trusted comment. Throws RuntimeError kUnverifiedPackage naming source
// on any mismatch, and the file's RuntimeError when it cannot be read.
std::string VerifyFileSignature(const Signature& signature, const PublicKey& key, const std::string& path,
                                SignatureCrypto& crypto, const std::string& source,
                                const std::optional<Blake2b512>& fileHash = std::nullopt);

// A hashed signature of the file at path with trustedComment (one line).
Signature SignFile(const std::string& path, const SecretKey& key, const std::string& trustedComment,
                   SignatureCrypto& crypto);

}  // namespace pelk::minisign
