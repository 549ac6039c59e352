/*
 * Turns each message box into a console line. OneLine flattens the text, and Show sorts the box by
 * its style into a question, a refusal or a notice. Questions are answered from the consent given
 * at construction. Refusals and declined questions are noted in the shared UnattendedVerdict.
 */
#include "shell/ConsoleBoxes.h"

#include <sstream>

#include "install/AutoCadCheck.h"

namespace pelk {
namespace {

// Only the button bits are compared, so a question with an icon is still answered.
bool IsQuestion(int style) { return (style & 7) == box::kYesNo; }

bool IsRefusal(int style) {
  const int icon = style & 0x70;
  return icon == box::kCritical || icon == box::kExclamation;
}

}  // namespace

std::string OneLine(const std::string& text) {
  std::istringstream lines(text);
  std::string joined;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  return joined;
}

int ConsoleBoxes::Show(const std::string& text, int style, const std::string& title) {
  const std::string line = title + ": " + OneLine(text);
  if (IsQuestion(style)) return Answer(line);
  if (IsRefusal(style)) {
    err_ << line << std::endl;
    // The title alone tells a running AutoCAD from other refusals.
    verdict_.Note(title == kAutoCadRunningTitle ? exit_code::kBusy : exit_code::kRefused);
  } else {
    out_ << line << std::endl;
  }
  return box::kOk;
}

int ConsoleBoxes::Answer(const std::string& line) {
  out_ << line << (agreed_ ? " Yes" : " No") << std::endl;
  if (agreed_) return box::kYes;
  // Any declined question counts as kUpdateAvailable, unless the verdict already holds an outcome.
  verdict_.Note(exit_code::kUpdateAvailable);
  return box::kNo;
}

}  // namespace pelk
