#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace pelk::test {

// create_directory tells whether it made the folder, so a name another test
// took meanwhile is stepped over, as mkdtemp does.
TempDir::TempDir() {
  static std::mt19937_64 names{std::random_device{}()};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    root_ = base / ("pelk-test-" + std::to_string(names()));
    if (std::filesystem::create_directory(root_)) return;
  }
  throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests make folders read-only to provoke failures; open them up again.
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempDir::Native(std::string_view relative) const {
  std::string rel(relative);
  std::replace(rel.begin(), rel.end(), '\\', '/');
  while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
  // The launcher's paths are UTF-8; a plain string would be read in the
  // system's ANSI code page on Windows.
  return root_ / std::filesystem::path(std::u8string(rel.begin(), rel.end()));
}

void TempDir::Write(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path file = Native(relative);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string TempDir::Read(std::string_view relative) const {
  std::ifstream in(Native(relative), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Native(relative).string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(std::string_view relative) const {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(Native(relative), ignored));
}

void TempDir::MakeFolder(std::string_view relative) const {
  std::filesystem::create_directories(Native(relative));
}

}  // namespace pelk::test
