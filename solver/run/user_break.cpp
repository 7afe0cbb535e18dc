#include "run/user_break.hpp"

#include "core/run_module.hpp"
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "binio/bin_file.hpp"
#include "binio/console_key.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "state/file_table.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr std::int32_t kStopKey = 120;  // lower-case x

// One one-character logical field: T/t true, F/f false, anything else unreadable.
bool read_flag(char c, bool& value) {
  if (c == 'T' || c == 't') return value = true, true;
  if (c == 'F' || c == 'f') return value = false, true;
  return false;
}

// The first record as three logical fields; false when it cannot be read as such.
bool read_instructions(std::ifstream& in, bool flags[3]) {
  std::string line;
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line.resize(std::max<std::size_t>(line.size(), 3), ' ');  // a short record is padded with blanks
  for (int n = 0; n < 3; ++n)
    if (!read_flag(line[static_cast<std::size_t>(n)], flags[n])) return false;
  return true;
}

struct LauncherWatch {
  bool started = false;
  int pidfd = -1;
  void end_of_run() {
    if (pidfd >= 0) ::close(pidfd);
  }
};
RunModule<LauncherWatch> watch;

bool process_exists(std::int64_t pid) {
  // kill(0) with a non-positive id addresses process groups: such an id names no launcher.
  if (pid <= 0 || pid > INT32_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

bool UserBreak() {
  Set_Label("Sbr UserBreak");
  RunState& run = run_state();
  TaskParams& t = task();
  run.SaveNowRequest = 0;
  bool stop = false;
  const std::string& name = files().name(kInstructionsFile);
  std::ifstream in(name);
  if (!name.empty() && in.is_open()) {
    bool flags[3] = {false, false, false};
    const bool read_ok = read_instructions(in, flags);
    in.close();
    if (Bin_Delete(name) != 0) {
      console_line(Label_Line(1));
      console_line(" Cannot delete the instruction file");
    }
    if (read_ok) {
      stop = flags[0];
      if (flags[1]) run.SaveNowRequest = 1;
      if (t.steady && !t.Only_Dyn) t.set_sol_state(flags[2] ? SolutionState::heat_on : SolutionState::heat_off);
    }
  }
  if (console_key() == kStopKey) stop = true;
  return stop;
}

void Start_LauncherWatch() {
  const std::int64_t pid = task().cmd.launcher_pid;
  watch.started = true;
  if (pid <= 0 || pid > INT32_MAX) return;
#ifdef SYS_pidfd_open
  // A process descriptor stays tied to this process even if its id is reused later.
  watch.pidfd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#endif
}

void reset_launcher_watch() { watch.renew(); }

bool Check_Launcher() {
  const std::int64_t pid = task().cmd.launcher_pid;
  if (pid == 0) return true;
  if (!watch.started) Start_LauncherWatch();
  if (watch.pidfd >= 0) {
    pollfd p{watch.pidfd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 0);
    if (ready == 0) return true;             // still running
    if (ready > 0) return false;             // it has ended
  }
  return process_exists(pid);
}

}  // namespace solver
