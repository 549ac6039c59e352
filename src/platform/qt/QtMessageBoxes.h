#pragma once

#include "platform/MessageBoxes.h"

namespace pelk {

// Message boxes as Qt dialogs, modal for the whole application.
class QtMessageBoxes : public MessageBoxes {
 public:
  int Show(const std::string& text, int style, const std::string& title) override;
};

}  // namespace pelk
