/*
 * Checks one path part against the Windows name rules, returning the first reason found, in the
 * order length, characters, trailing blank or dot, device name.
 */
#include "publish/WindowsNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pelk::publish {
namespace {

constexpr std::string_view kReservedCharacters = "<>:\"/\\|?*";
constexpr std::array<std::string_view, 22> kDeviceNames{
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// Takes the name up to its first dot, upper-cases it and drops trailing blanks, so "con.txt" and
// "Lpt1 .log" both match a device name.
std::string UpperStem(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  return stem;
}

}  // namespace

std::optional<std::string> WhyWindowsRefuses(std::string_view name) {
  // size() counts bytes, so a UTF-8 name of fewer than 255 characters can still be refused.
  if (name.size() > 255) return "longer than 255 characters";
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32) return "holds a control character";
    if (kReservedCharacters.find(c) != std::string_view::npos) {
      return std::string("holds the character ") + c + ", which Windows reserves";
    }
  }
  // name.back() relies on the header's precondition that name is not empty.
  if (name.back() == ' ' || name.back() == '.') return "ends in a blank or a dot";
  const std::string stem = UpperStem(name);
  if (std::find(kDeviceNames.begin(), kDeviceNames.end(), stem) != kDeviceNames.end()) {
    return "is the Windows device name " + stem;
  }
  return std::nullopt;
}

}  // namespace pelk::publish
