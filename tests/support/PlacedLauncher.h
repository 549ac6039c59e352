#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pelk::test {

// Copies the launcher program built beside this executable (program is its
// file name there) as pelk-launcher into folder, with every module it loads
// beside it, as an AutoCAD folder holds them. Returns the copy's path.
// Throws std::filesystem::filesystem_error when a copy fails. POSIX systems
// only.
std::string PlaceLauncher(const std::string& program, const std::filesystem::path& folder);

// The environment entries ("NAME=value") that point the loopback launcher at
// the update host given as "http://127.0.0.1:port", checking packages with
// updateKey (none when empty).
std::vector<std::string> LoopbackLauncherSettings(const std::string& host, const std::string& updateKey);

}  // namespace pelk::test
