#pragma once

#include "platform/MessageBoxes.h"

namespace pelk {

// MessageBoxes on the system's own boxes. The styles and answers of
// MessageBoxes.h are those of MessageBoxW, so they pass through unchanged.
class WinMessageBoxes : public MessageBoxes {
 public:
  int Show(const std::string& text, int style, const std::string& title) override;
};

}  // namespace pelk
