#pragma once

#include <string>

namespace pelk {

// Box styles: an icon plus a button set, added together.
namespace box {
inline constexpr int kOkOnly = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kCritical = 16;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;

// Answers.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace box

// Modal message boxes. Texts separate lines with LF.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Shows text under title with the style's icon and buttons; returns the
  // answer once the user has closed the box.
  virtual int Show(const std::string& text, int style, const std::string& title) = 0;
};

}  // namespace pelk
