#include "files/LispCode.h"

namespace pelk::modVarious {
namespace {

bool StartsAt(std::string_view line, std::size_t at, std::string_view text) {
  return line.compare(at, text.size(), text) == 0;
}

// Returns where the scan goes on in line; line.size() ends the line.
std::size_t StepInCode(std::string_view line, std::size_t at, LispContext& context) {
  if (line[at] == '"') {
    context = LispContext::kString;
  } else if (line[at] == ';') {
    if (!StartsAt(line, at, ";|")) return line.size();
    context = LispContext::kBlockComment;
    return at + 2;
  }
  return at + 1;
}

std::size_t StepInString(std::string_view line, std::size_t at, LispContext& context) {
  if (line[at] == '\\') return at + 2;  // the escaped character, a quote too
  if (line[at] == '"') context = LispContext::kCode;
  return at + 1;
}

std::size_t StepInBlockComment(std::string_view line, std::size_t at, LispContext& context) {
  if (!StartsAt(line, at, "|;")) return at + 1;
  context = LispContext::kCode;
  return at + 2;
}

}  // namespace

std::vector<std::size_t> CodeOccurrences(std::string_view line, std::string_view text, LispContext& context) {
  std::vector<std::size_t> found;
  std::size_t at = 0;
  while (at < line.size()) {
    switch (context) {
      case LispContext::kCode:
        // The first character first: most of a script is code, and a
        // comparison at each of its characters is what the scan costs.
        if (!text.empty() && line[at] == text.front() && StartsAt(line, at, text)) {
          found.push_back(at);
          at += text.size();
        } else {
          at = StepInCode(line, at, context);
        }
        break;
      case LispContext::kString:
        at = StepInString(line, at, context);
        break;
      case LispContext::kBlockComment:
        at = StepInBlockComment(line, at, context);
        break;
    }
  }
  return found;
}

}  // namespace pelk::modVarious
