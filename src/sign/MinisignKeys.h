#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SignatureCrypto.h"

// minisign's public and secret key files. A public key file holds an
// "untrusted comment: " line and the base64 of "Ed", the 8-byte key id and
// the 32-byte Ed25519 key. A secret key file holds the same comment line and
// the base64 of "Ed", the key derivation ("Sc" for scrypt, two zero bytes for
// none), the checksum algorithm "B2", a 32-byte salt, the scrypt limits as
// 64-bit little-endian numbers, then key id, the 64-byte secret key and its
// BLAKE2b-256 checksum, these three XORed with the scrypt stream of the
// password when the key is encrypted.
namespace pelk::minisign {

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId id{};
  Ed25519PublicKey key{};
};

struct SecretKey {
  KeyId id{};
  Ed25519SecretKey key{};
};

// The key id as minisign prints it: 16 upper-case hex digits of the id read
// as a little-endian number.
std::string FormatKeyId(const KeyId& id);

// The key from its base64 line ("RW..."). Throws RuntimeError
// kUnverifiedPackage naming source when the line is no Ed25519 public key.
PublicKey ParsePublicKeyLine(std::string_view line, const std::string& source);
// The key from the text of a .pub file: the line after the comment line.
PublicKey ParsePublicKeyFile(std::string_view text, const std::string& source);
std::string FormatPublicKeyLine(const PublicKey& key);
std::string FormatPublicKeyFile(const PublicKey& key);

// Whether the secret key file text is protected by a password. Throws
// RuntimeError kUnverifiedPackage naming source when it is no minisign
// secret key.
bool SecretKeyIsEncrypted(std::string_view text, const std::string& source);
// The key from the text of a secret key file; password is used only when the
// file is encrypted. Throws RuntimeError kUnverifiedPackage naming source
// when the file is malformed or its checksum does not match (for an
// encrypted key: most often a wrong password).
SecretKey OpenSecretKeyFile(std::string_view text, std::string_view password, SignatureCrypto& crypto,
                            const std::string& source);
// The text of a secret key file. An empty password leaves the key
// unencrypted; otherwise it is sealed with scrypt at the given limits.
std::string SealSecretKeyFile(const SecretKey& key, std::string_view password, std::uint64_t opsLimit,
                              std::uint64_t memLimit, SignatureCrypto& crypto);

// The public half of a secret key: libsodium keeps it in the second half.
PublicKey PublicKeyOf(const SecretKey& key);

}  // namespace pelk::minisign
