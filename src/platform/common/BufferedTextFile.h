#pragma once

#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/common/ByteFile.h"

namespace pelk {

// The line and text rules of FileSystem on top of any system's open file.
std::unique_ptr<LineReader> MakeLineReader(std::unique_ptr<ByteFile> file);
std::unique_ptr<TextWriter> MakeTextWriter(std::unique_ptr<ByteFile> file);

// Copies every byte of from into to, then closes to.
void CopyAllBytes(ByteFile& from, ByteFile& to);

}  // namespace pelk
