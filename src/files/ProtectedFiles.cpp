/*
 * Decides whether a path under {App} is off limits. Leading separators are stripped,
 * RelativePathInsideTarget yields a '/'-separated path or nothing, and that path is then tested
 * for Windows aliases and by its first one or two parts.
 */
#include "files/ProtectedFiles.h"

#include <optional>
#include <string>

#include "files/WindowsNames.h"
#include "platform/ArchiveEntryPath.h"
#include "platform/LauncherFiles.h"

namespace pelk {
namespace {

std::string_view FirstPart(std::string_view path) { return path.substr(0, path.find('/')); }

std::string_view SecondPart(std::string_view path) {
  const std::size_t slash = path.find('/');
  return slash == std::string_view::npos ? std::string_view() : FirstPart(path.substr(slash + 1));
}

}  // namespace

bool IsProtectedFile(std::string_view relative) {
  while (!relative.empty() && (relative.front() == '\\' || relative.front() == '/')) {
    relative.remove_prefix(1);
  }
  const std::optional<std::string> inside = RelativePathInsideTarget(relative);
  // No path at all from RelativePathInsideTarget counts as protected.
  if (!inside) return true;
  if (WindowsReadsAsAnother(*inside)) return true;
  const std::string_view first = FirstPart(*inside);
  // Only the first part is compared, so any path below acad.exe or a launcher file is protected;
  // Support needs its second part to match as well.
  return SameFileName(first, "acad.exe") || IsLauncherFile(first) ||
         (SameFileName(first, "Support") && SameFileName(SecondPart(*inside), "acad.lsp"));
}

}  // namespace pelk
