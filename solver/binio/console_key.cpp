#include "binio/console_key.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace solver {
namespace {

std::function<std::int32_t()>& key_source() {
  static std::function<std::int32_t()> source;
  return source;
}

// The controlling terminal, opened once; -1 when the process has none.
int controlling_terminal() {
  static const int fd = ::open("/dev/tty", O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return fd;
}

}  // namespace

std::int32_t console_key_from(int fd) {
  if (fd < 0 || !::isatty(fd)) return 0;
  // A background job must not touch the terminal (it would be stopped by SIGTTIN/SIGTTOU).
  const pid_t foreground = ::tcgetpgrp(fd);
  if (foreground != -1 && foreground != ::getpgrp()) return 0;
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0) return 0;
  // Only for the poll: key by key, without echo and without waiting. Keys typed since the
  // last poll (no Enter needed) become readable once line editing is off.
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &raw) != 0) return 0;
  unsigned char key = 0;
  ssize_t got = 0;
  do {
    got = ::read(fd, &key, 1);
  } while (got < 0 && errno == EINTR);
  ::tcsetattr(fd, TCSANOW, &saved);
  return got == 1 ? static_cast<std::int32_t>(key) : 0;
}

std::int32_t console_key() {
  if (key_source()) return key_source()();
  return console_key_from(controlling_terminal());
}

void set_console_key_source(std::function<std::int32_t()> source) { key_source() = std::move(source); }

}  // namespace solver
