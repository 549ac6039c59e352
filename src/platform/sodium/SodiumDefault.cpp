// SignatureCrypto::Default() where libsodium is linked into the program
// itself, as a static library costs nothing at start-up.
#include "platform/sodium/SodiumSignatureCrypto.h"

namespace pelk {

SignatureCrypto& SignatureCrypto::Default() {
  static SodiumSignatureCrypto crypto;
  return crypto;
}

}  // namespace pelk
