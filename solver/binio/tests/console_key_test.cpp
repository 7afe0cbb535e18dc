#include "binio/console_key.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace solver;

namespace {

// A pseudo-terminal stands in for the console: what is written to its master side is what
// the user typed.
struct PseudoTerminal {
  int master = -1, slave = -1;
  PseudoTerminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
};

TEST(ConsoleKey, ReturnsWaitingKeysOneByOneThenZero) {
  PseudoTerminal pty;
  if (pty.slave < 0) GTEST_SKIP() << "no pseudo-terminals here";
  EXPECT_EQ(console_key_from(pty.slave), 0);  // nothing typed: no wait, no key
  ASSERT_EQ(::write(pty.master, "xQ", 2), 2);  // typed without Enter
  ::usleep(20000);
  EXPECT_EQ(console_key_from(pty.slave), 'x');
  EXPECT_EQ(console_key_from(pty.slave), 'Q');
  EXPECT_EQ(console_key_from(pty.slave), 0);
}

TEST(ConsoleKey, NoTerminalGivesNoKey) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ASSERT_EQ(::write(pipe_fds[1], "x", 1), 1);
  EXPECT_EQ(console_key_from(pipe_fds[0]), 0);  // a pipe is not a console: never read
  EXPECT_EQ(console_key_from(-1), 0);
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
}

TEST(ConsoleKey, InjectedSourceReplacesTheTerminal) {
  int calls = 0;
  set_console_key_source([&] { return ++calls == 1 ? 120 : 0; });
  EXPECT_EQ(console_key(), 120);
  EXPECT_EQ(console_key(), 0);
  set_console_key_source({});
}

}  // namespace
