/*
 * Checks single names and '/'-separated paths against Windows naming rules. WhyWindowsRefuses
 * reports the first rule a name breaks, WhyWindowsRefusesPath adds the first refused part to that
 * reason, and WindowsReadsAsAnother applies only the narrower tests for a name that can reach a
 * different file.
 */
#include "files/WindowsNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace pelk {
namespace {

constexpr std::string_view kReservedCharacters = "<>:\"/\\|?*";
// Matched against the upper-cased stem, so "con.txt" and "Lpt1 .log" match too.
constexpr std::array<std::string_view, 22> kDeviceNames{
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text before the first dot, upper-cased, with trailing blanks trimmed: "aux .tar.gz" gives
// "AUX".
std::string UpperStem(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  return stem;
}

// At most eight characters ending in "~" and digits, and an extension of at
// most three: the form Windows gives the short names of long ones.
bool HasShortNameShape(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  if (stem.size() > 8 || (dot != std::string_view::npos && name.size() - dot - 1 > 3)) return false;
  const std::size_t tilde = stem.rfind('~');
  // At least one character must follow the tilde, and all of them must be digits: "A~1" passes,
  // "A~" and "A~1B" do not.
  return tilde != std::string_view::npos && tilde + 1 < stem.size() &&
         std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(tilde) + 1, stem.end(), IsDigit);
}

// Device names, length and reserved characters other than ':' are not checked here.
bool PartReadsAsAnother(std::string_view part) {
  return part.find(':') != std::string_view::npos || part.ends_with(' ') || part.ends_with('.') ||
         HasShortNameShape(part);
}

std::vector<std::string_view> PartsOf(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The <= makes an empty path one empty part and a trailing '/' a trailing empty part, which
  // WhyWindowsRefuses then reports as empty.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::optional<std::string> WhyWindowsRefuses(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.size() > 255) return "is longer than 255 characters";
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32) return "holds a control character";
    if (kReservedCharacters.find(c) != std::string_view::npos) {
      return std::string("holds the character ") + c + ", which Windows reserves";
    }
  }
  // Reached only after the character checks, so a reserved or control character is reported first.
  if (name.back() == ' ' || name.back() == '.') return "ends in a blank or a dot";
  const std::string stem = UpperStem(name);
  if (std::find(kDeviceNames.begin(), kDeviceNames.end(), stem) != kDeviceNames.end()) {
    return "is the Windows device name " + stem;
  }
  if (HasShortNameShape(name)) return "has the form of a short name, which may stand for another";
  return std::nullopt;
}

std::optional<std::string> WhyWindowsRefusesPath(std::string_view path) {
  for (const std::string_view part : PartsOf(path)) {
    if (const auto why = WhyWindowsRefuses(part)) return "the name " + std::string(part) + " " + *why;
  }
  return std::nullopt;
}

bool WindowsReadsAsAnother(std::string_view path) { return std::ranges::any_of(PartsOf(path), PartReadsAsAnother); }

}  // namespace pelk
