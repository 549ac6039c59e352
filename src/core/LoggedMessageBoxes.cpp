/*
 * Wraps another MessageBoxes and writes each box to the support log before it shows, and a Yes/No
 * answer after it.
 */
#include "core/LoggedMessageBoxes.h"

namespace pelk {

int LoggedMessageBoxes::Show(const std::string& text, int style, const std::string& title) {
  log_.Write("Box \"" + title + "\": " + text);
  const int answer = inner_.Show(text, style, title);
  if ((style & 7) == box::kYesNo) log_.Write(answer == box::kYes ? "Answered Yes" : "Answered No");
  return answer;
}

}  // namespace pelk
