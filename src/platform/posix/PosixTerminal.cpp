/*
 * Reads a password from the controlling terminal with echo turned off. Returns nullopt when the
 * process has no terminal.
 */
#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/Terminal.h"

namespace pelk {

std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt) {
  const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (tty < 0) return std::nullopt;
  (void)!::write(tty, prompt.data(), prompt.size());
  termios saved{};
  const bool quiet = ::tcgetattr(tty, &saved) == 0;
  if (quiet) {
    termios silent = saved;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(tty, TCSAFLUSH, &silent);
  }
  std::string password;
  char c = 0;
  while (::read(tty, &c, 1) == 1 && c != '\n') password += c;
  // Restores the saved settings; TCSAFLUSH also discards input not yet read.
  if (quiet) ::tcsetattr(tty, TCSAFLUSH, &saved);
  (void)!::write(tty, "\n", 1);
  ::close(tty);
  // Drops a carriage return left by a terminal that sends CR LF.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

}  // namespace pelk
