#pragma once

#include <sodium.h>

#include "platform/SignatureCrypto.h"

namespace pelk {

// BLAKE2b-512 through libsodium, hashed on the caller's thread.
class SodiumBlake2b512Stream : public Blake2b512Stream {
 public:
  SodiumBlake2b512Stream();
  void Update(std::string_view bytes) override;
  Blake2b512 Value() const override;

 private:
  crypto_generichash_state state_;
};

}  // namespace pelk
