#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pelk::publish {

// Lower-case hex digits of bytes, as sha256sum prints them.
template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace pelk::publish
