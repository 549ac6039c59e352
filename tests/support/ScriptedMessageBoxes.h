#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/MessageBoxes.h"

namespace pelk::test {

struct ShownBox {
  std::string text;
  int style = 0;
  std::string title;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
};
void PrintTo(const ShownBox& box, std::ostream* out);

// Answers message boxes from a script and records every box shown. A box
// with Yes and No buttons needs a scripted answer; one with an OK button only
// is answered OK when the script holds nothing.
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  int Show(const std::string& text, int style, const std::string& title) override;

  void Answer(int answer) { answers_.push_back(answer); }
  // Runs before the box with this title is answered, e.g. to end a process
  // "while the box is up".
  void OnBox(std::function<void(const ShownBox&)> action) { onBox_ = std::move(action); }

  const std::vector<ShownBox>& shown() const { return shown_; }
  void Clear() { shown_.clear(); }

 private:
  std::deque<int> answers_;
  std::vector<ShownBox> shown_;
  std::function<void(const ShownBox&)> onBox_;
};

}  // namespace pelk::test
