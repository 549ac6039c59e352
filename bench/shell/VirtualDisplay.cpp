/*
 * Runs a private Xvfb server for a benchmark's lifetime. The constructor picks an unused display
 * number, spawns the server with stderr silenced, and waits up to five seconds for its socket. If
 * the socket never appears, the server is terminated and the object reports not running. The
 * destructor terminates and reaps the server.
 */
#include "shell/VirtualDisplay.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pelk::bench {
namespace {

// The Unix socket an X server creates for display number display.
std::string SocketOf(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }

int FreeDisplayNumber() {
  // Starting at 90 plus the process id modulo 50 spreads concurrent benchmarks apart; pid 1234
  // starts at 124. Numbers with a socket or lock file are skipped.
  for (int display = 90 + ::getpid() % 50;; ++display) {
    if (!std::filesystem::exists(SocketOf(display)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) {
      return display;
    }
  }
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  const int display = FreeDisplayNumber();
  name_ = ":" + std::to_string(display);
  std::vector<std::string> words{"Xvfb", name_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int started = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    pid_ = -1;
    return;
  }
  // 500 checks 10 ms apart give the server five seconds to create its socket.
  for (int i = 0; i < 500 && !std::filesystem::exists(SocketOf(display)); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!std::filesystem::exists(SocketOf(display))) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

VirtualDisplay::~VirtualDisplay() {
  // Nothing to end when Xvfb never started or was already stopped.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace pelk::bench
