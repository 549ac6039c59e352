/*
 * Parses, writes, checks and makes minisign signature files. Each file has four lines: an
 * untrusted comment; the base64 of the algorithm, the key id and a 64-byte signature; a trusted
 * comment; and a global signature. Verification matches key ids first, then checks the global
 * signature over the file signature plus the trusted comment, then checks the file itself. Hashed
 * signatures ("ED") sign the file's BLAKE2b-512 hash, and legacy ones ("Ed") sign the file's
 * bytes. SignFile always makes the hashed kind.
 */
#include "sign/MinisignSignature.h"

#include <cstring>

#include "sign/Base64.h"
#include "sign/MinisignLines.h"

namespace pelk::minisign {
namespace {

// 2 algorithm bytes + 8 key id bytes + 64 signature bytes = 74.
constexpr std::size_t kSignatureLineBytes = 2 + 8 + 64;

template <std::size_t N>
std::string_view View(const std::array<std::uint8_t, N>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), N};
}

// The 64 file-signature bytes followed by the trusted comment without its prefix; the global
// signature binds the comment to that exact signature.
std::string GlobalMessage(const Signature& signature) {
  return std::string(View(signature.signature)) + signature.trustedComment;
}

}  // namespace

Signature ParseSignatureFile(std::string_view text, const std::string& source) {
  // The length is checked before splitting, so an oversized file is refused without being parsed.
  if (text.size() > kMaxSignatureFileBytes) {
    Refuse(source, "longer than " + std::to_string(kMaxSignatureFileBytes) + " bytes");
  }
  const std::vector<std::string_view> lines = SplitLines(text);
  // A trailing line break is allowed because SplitLines drops an empty last line, but any fifth
  // line, even a blank one, is refused.
  if (lines.size() != 4 || lines[0].substr(0, kUntrustedPrefix.size()) != kUntrustedPrefix ||
      lines[2].substr(0, kTrustedPrefix.size()) != kTrustedPrefix) {
    Refuse(source, "not a minisign signature (it needs the comment, signature, trusted comment and "
                   "global signature lines)");
  }
  const std::string bytes = DecodeField(lines[1], kSignatureLineBytes, "the signature line", source);
  Signature signature;
  const std::string_view algorithm = std::string_view(bytes).substr(0, 2);
  // Case matters: "Ed" is the legacy kind and "ED" the hashed kind.
  if (algorithm == "Ed") {
    signature.algorithm = Algorithm::kLegacy;
  } else if (algorithm == "ED") {
    signature.algorithm = Algorithm::kHashed;
  } else {
    Refuse(source, "unknown signature algorithm");
  }
  std::memcpy(signature.keyId.data(), bytes.data() + 2, 8);
  std::memcpy(signature.signature.data(), bytes.data() + 10, 64);
  // Keeps everything after the prefix, spaces included; only a CR before the LF was already
  // dropped by SplitLines.
  signature.trustedComment = std::string(lines[2].substr(kTrustedPrefix.size()));
  const std::string global = DecodeField(lines[3], 64, "the global signature", source);
  std::memcpy(signature.globalSignature.data(), global.data(), 64);
  return signature;
}

std::string FormatSignatureFile(const Signature& signature, std::string_view untrustedComment) {
  const std::string line = std::string(signature.algorithm == Algorithm::kLegacy ? "Ed" : "ED") +
                           std::string(View(signature.keyId)) + std::string(View(signature.signature));
  return std::string(kUntrustedPrefix) + std::string(untrustedComment) + "\n" + base64::Encode(line) + "\n" +
         std::string(kTrustedPrefix) + signature.trustedComment + "\n" +
         base64::Encode(View(signature.globalSignature)) + "\n";
}

std::string VerifyFileSignature(const Signature& signature, const PublicKey& key, const std::string& path,
                                SignatureCrypto& crypto, const std::string& source,
                                const std::optional<Blake2b512>& fileHash) {
  // Checked first, so a wrong key gives a message naming both ids rather than a bare signature
  // failure.
  if (signature.keyId != key.id) {
    Refuse(source, "signed with another key (key id " + FormatKeyId(signature.keyId) + ", expected " +
                       FormatKeyId(key.id) + ")");
  }
  if (!crypto.Verify(signature.globalSignature, GlobalMessage(signature), key.key)) {
    Refuse(source, "the trusted comment does not match its signature");
  }
  // A caller that has already hashed the file can pass fileHash so the file is not read again;
  // legacy signatures ignore it.
  const bool fileMatches =
      signature.algorithm == Algorithm::kHashed
          ? crypto.Verify(signature.signature, View(fileHash ? *fileHash : crypto.HashFileBlake2b512(path)), key.key)
          : crypto.VerifyFile(signature.signature, path, key.key);
  if (!fileMatches) Refuse(source, "the signature does not match the downloaded package");
  // The trusted comment is returned only after all three checks have passed.
  return signature.trustedComment;
}

Signature SignFile(const std::string& path, const SecretKey& key, const std::string& trustedComment,
                   SignatureCrypto& crypto) {
  Signature signature;
  signature.algorithm = Algorithm::kHashed;
  signature.keyId = key.id;
  signature.signature = crypto.Sign(View(crypto.HashFileBlake2b512(path)), key.key);
  signature.trustedComment = trustedComment;
  // Made after signature and trustedComment are set, since GlobalMessage reads both.
  signature.globalSignature = crypto.Sign(GlobalMessage(signature), key.key);
  return signature;
}

}  // namespace pelk::minisign
