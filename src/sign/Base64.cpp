/*
 * Converts between bytes and standard base64 text. Encode packs each three input bytes into a
 * 24-bit group and writes four letters from it, padding a short last group with '='. Decode strips
 * up to two trailing '=' and shifts six bits per letter into an accumulator, emitting a byte
 * whenever eight are gathered.
 */
#include "sign/Base64.h"

#include <cstdint>

namespace pelk::base64 {
namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int LetterValue(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 26;
  if (letter >= '0' && letter <= '9') return letter - '0' + 52;
  if (letter == '+') return 62;
  if (letter == '/') return 63;
  return -1;
}

}  // namespace

std::string Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // For a 4-byte input the second pass has n = 1: the group is that byte shifted left by 16, k =
    // 0 and 1 give letters and k = 2 and 3 give '='.
    const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = group << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      text += k <= n ? kLetters[group >> (18 - 6 * k) & 63] : '=';
    }
  }
  return text;
}

std::optional<std::string> Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  const std::string_view letters = text.substr(0, text.size() - padding);
  std::string bytes;
  bytes.reserve(letters.size() * 3 / 4);
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (const char letter : letters) {
    const int value = LetterValue(letter);
    if (value < 0) return std::nullopt;
    // Only the low bits still waiting matter; bits shifted out of the 32-bit word were already
    // emitted as bytes.
    bits = bits << 6 | static_cast<std::uint32_t>(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes += static_cast<char>(bits >> bitCount & 0xFF);
    }
  }
  // Leftover bits must be zero. For "QQ==" two letters give 12 bits, one byte is emitted and the 4
  // spare bits must be 0.
  if ((bits & ((1u << bitCount) - 1)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace pelk::base64
