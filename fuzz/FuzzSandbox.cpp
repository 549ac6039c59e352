/*
 * Keeps the fuzz targets' file work inside one temporary sandbox folder. SandboxRoot makes that
 * folder once, on first use, and FreshFolder, WriteFile and ReadFile build and read fixtures under
 * it. GuardedFileSystem forwards each FileSystem call to the machine's default file system only
 * after Inside has checked every path argument against its allowed folder. That folder must itself
 * lie in the sandbox. Each broken check goes through Check, which prints the property and aborts
 * the process.
 */
#include "FuzzSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/common/NativePath.h"

namespace pelk::fuzz {
namespace {

// mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder, so the
// filled-in pattern is the path returned.
std::filesystem::path MakeSandbox() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelk-fuzz-XXXXXX").string();
  Check(::mkdtemp(pattern.data()) != nullptr, "the sandbox folder cannot be made");
  return pattern;
}

// The test is lexical, so symbolic links are not followed. After normalising, /s/a/../b lies
// inside /s, while /s/../t gives a relative path that starts with .. and does not. The folder
// itself gives '.', which counts as inside.
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

void Check(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "Property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

const std::filesystem::path& SandboxRoot() {
  // As a function-local static the sandbox is made once per process, on the first call, and every
  // later call returns the same path.
  static const std::filesystem::path root = MakeSandbox();
  return root;
}

std::filesystem::path FreshFolder(std::string_view name) {
  const std::filesystem::path folder = SandboxRoot() / name;
  // remove_all on a folder that is not there removes nothing, so a first call behaves like a later
  // one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // good() after the write catches both a file that could not be opened and a write that failed.
  Check(out.good(), "a fixture file cannot be written");
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  Check(in.good(), "a file that should be there cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// allowed_ is normalised so that the lexical comparisons in Inside and LiesInside match paths that
// spell the same folder differently.
GuardedFileSystem::GuardedFileSystem(std::filesystem::path allowed)
    : allowed_(allowed.lexically_normal()), real_(FileSystem::Default()) {
  Check(LiesInside(allowed_, SandboxRoot()), "a guarded folder lies outside the sandbox");
}

const std::string& GuardedFileSystem::Inside(const std::string& path) const {
  // NativePath throws for what the real file system refuses; that is the
  // code's own failure to handle, not a way out.
  Check(LiesInside(NativePath(path), allowed_), "a path outside the folder was used: " + path);
  return path;
}

bool GuardedFileSystem::OrdinaryFileExists(const std::string& path) {
  return real_.OrdinaryFileExists(Inside(path));
}
std::unique_ptr<LineReader> GuardedFileSystem::OpenForReading(const std::string& path) {
  return real_.OpenForReading(Inside(path));
}
std::unique_ptr<TextWriter> GuardedFileSystem::CreateNewFile(const std::string& path) {
  return real_.CreateNewFile(Inside(path));
}
std::unique_ptr<TextWriter> GuardedFileSystem::OpenForAppending(const std::string& path) {
  return real_.OpenForAppending(Inside(path));
}
void GuardedFileSystem::CopyToNewFile(const std::string& from, const std::string& to) {
  // Both paths are checked before the real operation runs, and either one lying outside stops the
  // run.
  real_.CopyToNewFile(Inside(from), Inside(to));
}
void GuardedFileSystem::CopyPermissions(const std::string& from, const std::string& to) {
  real_.CopyPermissions(Inside(from), Inside(to));
}
void GuardedFileSystem::Rename(const std::string& from, const std::string& to) {
  real_.Rename(Inside(from), Inside(to));
}
void GuardedFileSystem::RemoveFile(const std::string& path) { real_.RemoveFile(Inside(path)); }
void GuardedFileSystem::RemoveFolder(const std::string& path) { real_.RemoveFolder(Inside(path)); }
bool GuardedFileSystem::IsSymbolicLink(const std::string& path) { return real_.IsSymbolicLink(Inside(path)); }
EntryKind GuardedFileSystem::KindOf(const std::string& path) { return real_.KindOf(Inside(path)); }
std::uint64_t GuardedFileSystem::FileSize(const std::string& path) { return real_.FileSize(Inside(path)); }
std::vector<std::string> GuardedFileSystem::ListFolder(const std::string& folder) {
  return real_.ListFolder(Inside(folder));
}
void GuardedFileSystem::MakeFolder(const std::string& path) { real_.MakeFolder(Inside(path)); }
void GuardedFileSystem::RemoveTree(const std::string& path) { real_.RemoveTree(Inside(path)); }
void GuardedFileSystem::MoveInto(const std::string& from, const std::string& to) {
  real_.MoveInto(Inside(from), Inside(to));
}
std::string GuardedFileSystem::FirstObstacle(const std::string& from, const std::string& to) {
  return real_.FirstObstacle(Inside(from), Inside(to));
}
std::uint64_t GuardedFileSystem::FreeBytes(const std::string& folder) { return real_.FreeBytes(Inside(folder)); }

}  // namespace pelk::fuzz
