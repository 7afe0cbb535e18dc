// Test support: the built viewer started as a process of its own on a result file.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <wx/utils.h>

#include <filesystem>

#include "shell/tests/test_paths.hpp"

namespace viewer::shell::testing {

// The program (the built one unless told) on a result file, its profile and sockets in `base`;
// its standard error into `error_file` when one is given.
struct ViewerProcess {
  pid_t pid = -1;
  ViewerProcess(const std::filesystem::path& base, const std::filesystem::path& result,
                const std::filesystem::path& program = VISTRANE, const std::filesystem::path& error_file = {}) {
    pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that failed half-way
      setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
      setenv("XDG_RUNTIME_DIR", (base / "run").c_str(), 1);
      if (!error_file.empty()) {
        const int fd = ::open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) ::dup2(fd, 2);
      }
      ::execl(program.c_str(), program.c_str(), result.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // A test that stopped at a failed assertion leaves no program behind.
  ~ViewerProcess() {
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }
  ViewerProcess(const ViewerProcess&) = delete;
  ViewerProcess& operator=(const ViewerProcess&) = delete;
  // The exit status within `ms` milliseconds; -1 when it still runs (it is killed then).
  int WaitForExit(int ms) {
    int status = 0;
    for (int waited = 0; waited < ms; waited += 20) {
      if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      wxMilliSleep(20);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
};

}  // namespace viewer::shell::testing
