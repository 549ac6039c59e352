// The line reader that every text file of the launcher goes through (the
// revision file, the file list, acad.lsp), over a real file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSandbox.h"
#include "files/ReadFirstLine.h"

namespace {

using pelk::fuzz::Check;

// PosixFileSystem reads in pieces of this size; a CR LF split across two
// pieces is where a reader goes wrong.
constexpr std::size_t kReaderPiece = 64 * 1024;

// The text an odd first byte puts next to the end of the reader's first
// piece, behind a run of filler that holds no line end.
std::string TextToRead(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (size > 0 && (data[0] & 1) != 0) text.insert(0, kReaderPiece - data[0] / 2, 'x');
  return text;
}

// What the lines joined without their ends must give: the text without any
// CR and without the LF of each CR LF.
std::string WithoutLineEnds(const std::string& text) {
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    joined += text[i];
  }
  return joined;
}

std::size_t LineCount(const std::string& text) {
  std::size_t lines = 0;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++lines;
      open = false;
    } else {
      open = true;
    }
  }
  return lines + (open ? 1 : 0);
}

bool EndsWithLineEnd(const std::string& text) {
  return !text.empty() && (text.back() == '\r' || text.ends_with("\r\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = pelk::fuzz::FreshFolder("lines");
  const std::filesystem::path file = folder / "revision";
  const std::string text = TextToRead(data, size);
  pelk::fuzz::WriteFile(file, text);

  pelk::fuzz::GuardedFileSystem files(folder);
  const auto reader = files.OpenForReading(file.string());
  std::string line;
  std::string joined;
  std::string first;
  std::size_t lines = 0;
  while (reader->ReadLine(&line)) {
    Check(line.find('\r') == std::string::npos, "a line holds a CR");
    if (lines++ == 0) first = line;
    joined += line;
  }
  Check(joined == WithoutLineEnds(text), "the lines are not the text without its line ends");
  Check(lines == LineCount(text), "the number of lines is wrong");
  Check(reader->LastLineEnded() == EndsWithLineEnd(text), "LastLineEnded is wrong");
  Check(pelk::modFile::ReadFirstLine(files, file.string()) == first, "ReadFirstLine differs from the first line");
  return 0;
}
