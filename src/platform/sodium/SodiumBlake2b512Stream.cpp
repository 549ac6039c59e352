#include "platform/sodium/SodiumBlake2b512Stream.h"

namespace pelk {

SodiumBlake2b512Stream::SodiumBlake2b512Stream() {
  crypto_generichash_init(&state_, nullptr, 0, crypto_generichash_BYTES_MAX);
}

void SodiumBlake2b512Stream::Update(std::string_view bytes) {
  crypto_generichash_update(&state_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Finishing spends a state, so a copy is finished and the stream goes on.
Blake2b512 SodiumBlake2b512Stream::Value() const {
  crypto_generichash_state copy = state_;
  Blake2b512 hash{};
  crypto_generichash_final(&copy, hash.data(), hash.size());
  return hash;
}

}  // namespace pelk
