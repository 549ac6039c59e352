/*
 * Strips time stamps from recorded status lines and prints labels readably in test failure
 * messages.
 */
#include "support/RecordingWindow.h"

#include <ostream>

namespace pelk::test {

namespace {
constexpr std::size_t kStampLength = 11;  // "hh:mm:ss - "
}  // namespace

std::vector<std::string> RecordingWindow::StatusMessages() const {
  std::vector<std::string> messages;
  for (const std::string& line : statusLines) {
    // A line shorter than the stamp is kept whole.
    messages.push_back(line.size() >= kStampLength ? line.substr(kStampLength) : line);
  }
  return messages;
}

void PrintTo(const ShownLabel& label, std::ostream* out) {
  *out << "{\"" << label.caption << "\", rgb(" << int{label.colour.red} << ","
       << int{label.colour.green} << "," << int{label.colour.blue} << ")}";
}

}  // namespace pelk::test
