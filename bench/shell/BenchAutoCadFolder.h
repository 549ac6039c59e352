#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace pelk::bench {

// The launcher works on its own folder: makes an AutoCAD folder with an
// installed revision, as a user's would be, in the temporary folder under
// name and this process's id, with a copy of program in it under launcherName.
// Returns the folder; the caller removes it.
inline std::filesystem::path MakeAutoCadFolder(const std::string& name, const std::filesystem::path& program,
                                               const std::string& launcherName) {
  const std::filesystem::path autocad = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
  std::filesystem::create_directories(autocad / "Pelk");
  std::ofstream(autocad / "acad.exe") << "stand-in";
  std::ofstream(autocad / "Pelk" / "revision") << "12\r\n";
  std::filesystem::copy_file(program, autocad / launcherName);
  return autocad;
}

}  // namespace pelk::bench
