/*
 * Starts a long-running process under a chosen program name, for tests that look processes up by
 * name. /bin/sleep is copied to folder/imageName and run for 600 seconds, and the constructor
 * waits until /proc shows the new name. End, also run by the destructor, kills and reaps the
 * process only once. WriteScript writes an executable sh script.
 */
#include "support/NamedProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace pelk::test {
namespace {

bool HasStarted(pid_t pid, const std::string& imageName) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  // /proc's comm holds at most 15 characters of the name, so a prefix match stands for the whole
  // name.
  return !name.empty() && imageName.starts_with(name);
}

}  // namespace

NamedProcess::NamedProcess(const std::string& folder, const std::string& imageName) {
  const std::filesystem::path program = std::filesystem::path(folder) / imageName;
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
  std::string path = program.string();
  std::string seconds = "600";
  char* argv[] = {path.data(), seconds.data(), nullptr};
  if (::posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
    throw std::runtime_error("cannot start " + path);
  }
  // The name shows in the process table only once exec has happened.
  for (int i = 0; i < 500 && !HasStarted(pid_, imageName); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

NamedProcess::~NamedProcess() { End(); }

void NamedProcess::End() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void WriteScript(const std::string& path, const std::string& body) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    std::ofstream script(path, std::ios::trunc);
    script << "#!/bin/sh\n" << body << "\n";
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec);
}

}  // namespace pelk::test
