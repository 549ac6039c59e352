#pragma once

#include "core/SupportLog.h"
#include "platform/MessageBoxes.h"

namespace pelk {

// Shows every box through inner and writes its title and text to the
// support log before it shows, and the answer to a question after it.
class LoggedMessageBoxes : public MessageBoxes {
 public:
  LoggedMessageBoxes(MessageBoxes& inner, SupportLog& log) : inner_(inner), log_(log) {}
  int Show(const std::string& text, int style, const std::string& title) override;

 private:
  MessageBoxes& inner_;
  SupportLog& log_;
};

}  // namespace pelk
