#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/ErrorNumbers.h"
#include "platform/ProgramStarter.h"
#include "platform/common/ErrnoError.h"
#include "platform/common/NativePath.h"

namespace pelk {
namespace {

// Marks every descriptor above standard error close-on-exec, so that the
// started program holds none of the launcher's files, sockets or shared
// memory and cannot keep any of it alive after the launcher has ended. The
// pipe that reports a failed exec is among them and still closes on exec.
// Async-signal-safe: runs between fork and exec.
void CloseInheritedDescriptorsOnExec() {
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  // Kernels before 5.11 know no close_range flags: mark them one by one.
  rlimit limit{};
  const bool bounded = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
  const int highest = bounded ? static_cast<int>(limit.rlim_cur) : 65536;
  for (int fd = 3; fd < highest; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Starts the program in a grandchild that the init process adopts, so that
// the launcher never waits for it and leaves no zombie behind. A close-on-
// exec pipe carries the errno of a failed exec back; it closes unread when
// the exec succeeds. Only async-signal-safe calls run between fork and exec.
void StartDetached(const std::string& program, std::vector<std::string> arguments, bool searchPath,
                   const std::string& shownName) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw ErrnoError("Start program", shownName, errno);

  const pid_t child = ::fork();
  if (child == 0) {
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      CloseInheritedDescriptorsOnExec();
      if (searchPath) {
        ::execvp(program.c_str(), argv.data());
      } else {
        ::execv(program.c_str(), argv.data());
      }
    }
    const int failure = errno;
    if (grandchild != 0 && grandchild != -1) ::_exit(0);
    [[maybe_unused]] const ssize_t ignored = ::write(pipeFds[1], &failure, sizeof failure);
    ::_exit(127);
  }
  const int forkError = errno;
  ::close(pipeFds[1]);
  if (child < 0) {
    ::close(pipeFds[0]);
    throw ErrnoError("Start program", shownName, forkError);
  }
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int failure = 0;
  ssize_t got;
  while ((got = ::read(pipeFds[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  ::close(pipeFds[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    const RuntimeError error = ErrnoError("Start program", shownName, failure);
    throw RuntimeError(err::kProgramStart, error.description());
  }
}

class PosixProgramStarter : public ProgramStarter {
 public:
  // Desktops here have no portable way to ask for a maximised first window;
  // the program opens the way it is set up to.
  void StartProgram(const std::string& path) override {
    const std::string native = NativePath(path);
    StartDetached(native, {native}, false, path);
  }

  // The address is handed over as one argument, never through a shell, so
  // nothing in it can change what is run.
  void OpenWebAddress(const std::string& url) override {
    StartDetached("xdg-open", {"xdg-open", url}, true, "xdg-open " + url);
  }
};

}  // namespace

ProgramStarter& ProgramStarter::Default() {
  static PosixProgramStarter starter;
  return starter;
}

}  // namespace pelk
