#pragma once

#include <ostream>

#include "platform/MessageBoxes.h"
#include "shell/UnattendedVerdict.h"

namespace pelk {

// Message boxes for the unattended launcher: none waits for anyone. A
// question is answered Yes when the administrator agreed beforehand (the
// update's --accept-terms, the uninstall's --yes) and No otherwise, which
// for --check, whose one question is the server's offer, means an update is
// available. A box with a critical or exclamation icon is a refusal: its
// title and text go to err on one line and the verdict notes it (AutoCAD
// still running as kBusy). Other boxes go to out on one line.
class ConsoleBoxes : public MessageBoxes {
 public:
  ConsoleBoxes(bool agreed, std::ostream& out, std::ostream& err, UnattendedVerdict& verdict)
      : agreed_(agreed), out_(out), err_(err), verdict_(verdict) {}

  int Show(const std::string& text, int style, const std::string& title) override;

 private:
  int Answer(const std::string& line);

  bool agreed_;
  std::ostream& out_;
  std::ostream& err_;
  UnattendedVerdict& verdict_;
};

// text's lines joined by one blank each, empty lines left out.
std::string OneLine(const std::string& text);

}  // namespace pelk
