#pragma once

#include <cstdint>
#include <filesystem>

namespace pelk::test {

// The access settings of the file at path that FileSystem::CopyPermissions
// keeps: the permission bits on POSIX, the attributes on Windows.
std::uint32_t AccessOf(const std::filesystem::path& path);

// Gives the file at path access settings that a new file never gets (on
// POSIX rw----r--, on Windows "not content indexed"), so that a rewrite
// that loses them shows. Returns false when this system does not keep them.
bool GiveUnusualAccess(const std::filesystem::path& path);

// Marks the file at path hidden, where the system has such a mark for a name
// that does not start with a dot (Windows). Returns false elsewhere, or when
// the mark did not hold.
bool HideFile(const std::filesystem::path& path);

}  // namespace pelk::test
