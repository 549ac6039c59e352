#include "files/ReplaceTextFile.h"

#include "platform/RuntimeError.h"
#include "platform/UniqueSuffix.h"

namespace pelk::modFile {
namespace {

void DiscardTemporary(FileSystem& files, const std::string& temporary) {
  try {
    files.RemoveFile(temporary);
  } catch (const RuntimeError&) {
    // The failure that brought us here is the one to report; a temporary
    // file that could not be removed is removed at the next start.
  }
}

// make creates the temporary file, which did not exist before it is called,
// and leaves it complete and closed.
void ReplaceThroughTemporary(FileSystem& files, const std::string& path,
                             const std::function<void(const std::string& temporary)>& make) {
  const std::string temporary = path + kTemporaryTag + UniqueSuffix();
  try {
    make(temporary);
    // A new file gets the default access; the user's file keeps its own.
    files.CopyPermissions(path, temporary);
    files.Rename(temporary, path);
  } catch (const RuntimeError&) {
    DiscardTemporary(files, temporary);
    throw;
  }
}

void Finish(TextWriter& out, const std::function<void(TextWriter& out)>& fill) {
  fill(out);
  out.Close();
}

}  // namespace

void ReplaceTextFile(FileSystem& files, const std::string& path,
                     const std::function<void(TextWriter& out)>& fill) {
  ReplaceThroughTemporary(files, path, [&](const std::string& temporary) {
    Finish(*files.CreateNewFile(temporary), fill);
  });
}

void ExtendTextFile(FileSystem& files, const std::string& path,
                    const std::function<void(TextWriter& out)>& fill) {
  ReplaceThroughTemporary(files, path, [&](const std::string& temporary) {
    files.CopyToNewFile(path, temporary);
    Finish(*files.OpenForAppending(temporary), fill);
  });
}

void ReplaceWithCopy(FileSystem& files, const std::string& from, const std::string& path) {
  ReplaceThroughTemporary(files, path,
                          [&](const std::string& temporary) { files.CopyToNewFile(from, temporary); });
}

}  // namespace pelk::modFile
