#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelk {

// Between the program's UTF-8 paths and std::filesystem paths. A plain
// std::string would be read in the system's 8-bit code page on Windows,
// which cannot hold every name.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace pelk
