/*
 * Answers message boxes from a queue of scripted answers and records every box shown.
 */
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace pelk::test {

void PrintTo(const ShownBox& box, std::ostream* out) {
  *out << "{text \"" << box.text << "\", style " << box.style << ", title \"" << box.title << "\"}";
}

int ScriptedMessageBoxes::Show(const std::string& text, int style, const std::string& title) {
  // The box is recorded, and onBox_ runs, before any answer is taken.
  shown_.push_back({text, style, title});
  if (onBox_) onBox_(shown_.back());
  if (!answers_.empty()) {
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // The low three bits of style are compared with box::kYesNo; an unscripted question fails the
  // test and returns kNo.
  if ((style & 7) == box::kYesNo) {
    ADD_FAILURE() << "no scripted answer for the question \"" << text << "\"";
    return box::kNo;
  }
  return box::kOk;
}

}  // namespace pelk::test
