/*
 * Exports, under kFactoryName, the function that returns a new SodiumSignatureCrypto.
 */
#include "platform/sodium/CryptoModule.h"
#include "platform/sodium/SodiumSignatureCrypto.h"

extern "C" __attribute__((visibility("default"))) pelk::SignatureCrypto* pelk_create_signature_crypto() {
  return new pelk::SodiumSignatureCrypto();
}
