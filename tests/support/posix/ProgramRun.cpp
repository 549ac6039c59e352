/*
 * Runs a program to its end and captures its exit status and output. Standard input reads
 * /dev/null, and standard output and error go to files in scratchFolder, which are read back once
 * the program ends. EnvironmentWithout builds an environment for it from this process's own, minus
 * the named settings.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace pelk::test {
namespace {

// The pointers point into texts, so texts must outlive them and stay unchanged; the trailing
// nullptr ends the array as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A file that cannot be opened yields an empty string.
std::string Content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment, const std::string& scratchFolder) {
  const std::string outPath = scratchFolder + "/stdout";
  const std::string errPath = scratchFolder + "/stderr";
  // argv[0] is the program path itself.
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = environment;
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envpPointers = Pointers(envp);
  // Files rather than pipes, so that a chatty program never waits on a full
  // pipe while this process waits for its end.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so program must be a path to the file.
  const int started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (started != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The status is -1 when the program ended by a signal rather than by exiting.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Content(outPath), Content(errPath)};
}

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string setting = *entry;
    // A setting without '=' keeps its whole text as its name.
    const std::string name = setting.substr(0, setting.find('='));
    bool dropped = false;
    for (const std::string& unwanted : names) dropped = dropped || name == unwanted;
    if (!dropped) kept.push_back(setting);
  }
  return kept;
}

}  // namespace pelk::test
