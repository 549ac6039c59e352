#include "files/ReplaceTextFile.h"

#include "platform/RuntimeError.h"

namespace pelk::modFile {
namespace {

void WriteWhole(FileSystem& files, const std::string& path,
                const std::function<void(TextWriter& out)>& fill) {
  const auto out = files.OpenForWriting(path);
  fill(*out);
  out->Close();
}

void DiscardTemporary(FileSystem& files, const std::string& temporary) {
  try {
    files.RemoveFile(temporary);
  } catch (const RuntimeError&) {
    // The failure that brought us here is the one to report; a temporary
    // file that could not be made or removed is replaced by the next run.
  }
}

}  // namespace

void ReplaceTextFile(FileSystem& files, const std::string& path,
                     const std::function<void(TextWriter& out)>& fill) {
  const std::string temporary = path + "_NEW";
  try {
    WriteWhole(files, temporary, fill);
    files.Rename(temporary, path);
  } catch (const RuntimeError&) {
    DiscardTemporary(files, temporary);
    throw;
  }
}

}  // namespace pelk::modFile
