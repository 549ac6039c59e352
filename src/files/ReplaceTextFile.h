#pragma once

#include <functional>
#include <string>

#include "platform/FileSystem.h"

namespace pelk::modFile {

// What a temporary file beside path is called: path, this tag, then a unique
// suffix (see UniqueSuffix.h). The start-up clean-up knows them by it.
inline constexpr char kTemporaryTag[] = "_NEW";

// The three functions below give the file at path new content in one step:
// the content is written to a temporary file beside it, created new (never
// through a symbolic link planted there), which then replaces path by a
// rename, so path is never missing or half-written, and keeps its
// permissions (FileSystem::CopyPermissions). A symbolic link at path is
// replaced, not written through. On failure each throws the RuntimeError
// of the failing step (or whatever fill throws), leaves path as it was and
// removes the temporary file.

// fill writes the whole new text.
void ReplaceTextFile(FileSystem& files, const std::string& path,
                     const std::function<void(TextWriter& out)>& fill);

// The new text is path's bytes as they are, then what fill writes.
void ExtendTextFile(FileSystem& files, const std::string& path,
                    const std::function<void(TextWriter& out)>& fill);

// The new content is a copy of the file from.
void ReplaceWithCopy(FileSystem& files, const std::string& from, const std::string& path);

}  // namespace pelk::modFile
