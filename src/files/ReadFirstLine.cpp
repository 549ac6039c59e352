#include "files/ReadFirstLine.h"

#include "platform/RuntimeError.h"

namespace pelk::modFile {

std::string ReadFirstLine(FileSystem& files, const std::string& path) {
  try {
    std::string line;
    if (files.OpenForReading(path)->ReadLine(&line)) return line;
  } catch (const RuntimeError&) {
    // A missing or unreadable file reads as no line; the caller's conversion
    // then reports it.
  }
  return {};
}

}  // namespace pelk::modFile
