#pragma once

#include "platform/SignatureCrypto.h"

// The one entry point of the module that holds the libsodium signatures. In a
// module, libsodium is loaded when the first signature or hash is needed
// instead of at every start.
namespace pelk::crypto_module {

// Returns the signature primitives, owned by the caller. Throws RuntimeError
// kCryptoFailure when libsodium cannot start.
using Factory = SignatureCrypto* (*)();

inline constexpr char kFactoryName[] = "pelk_create_signature_crypto";

}  // namespace pelk::crypto_module
