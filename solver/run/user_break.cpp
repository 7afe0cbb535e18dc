#include "run/user_break.hpp"

#include "core/run_module.hpp"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

// The first record as three logical fields; false when it cannot be read as such. Read with
// plain system calls into a fixed buffer: the file is looked for every pass, and a C++ or C
// stream would allocate at every attempt to open it, present or not.
bool read_instructions(int fd, bool flags[3]) {
  char head[256];
  std::size_t got = 0;
  while (got < sizeof head) {
    const ssize_t n = ::read(fd, head + got, sizeof head - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got == 0) return false;  // an empty file holds no record
  std::string_view line(head, got);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  for (int n = 0; n < 3; ++n) {
    // a short record is padded with blanks, and a blank is no logical value
    const char c = static_cast<std::size_t>(n) < line.size() ? line[static_cast<std::size_t>(n)] : ' ';
    if (!read_flag(c, flags[n])) return false;
  }
  return true;
}

// The instructions file is taken under a name of its own before it is read, and that one is
// deleted: a launcher that puts its next instructions in place meanwhile (by a rename, as the
// modeller does) keeps them for the next pass, where a delete by the file's name after the read
// had removed them unread. Formed in a fixed buffer, as the file is looked for every pass.
constexpr std::size_t kTakenNameSize = 4096;
constexpr std::string_view kTakenSuffix = ".taken";
std::function<void()> instructions_taken_hook;

// The name the file is read under: the taken one, the file's own when it cannot be moved (the
// name too long, a folder that refuses it), or none when there is no file.
const char* take_instructions(const std::string& name, char (&taken)[kTakenNameSize]) {
  if (name.size() + kTakenSuffix.size() >= kTakenNameSize) return name.c_str();
  name.copy(taken, name.size());
  kTakenSuffix.copy(taken + name.size(), kTakenSuffix.size());
  taken[name.size() + kTakenSuffix.size()] = '\0';
  if (::rename(name.c_str(), taken) == 0) return taken;
  return errno == ENOENT ? nullptr : name.c_str();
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

void set_instructions_taken_hook(std::function<void()> hook) { instructions_taken_hook = std::move(hook); }

bool UserBreak() {
  Set_Label("Sbr UserBreak");
  RunState& run = run_state();
  TaskParams& t = task();
  run.SaveNowRequest = 0;
  bool stop = false;
  const std::string& name = files().name(kInstructionsFile);
  char taken_name[kTakenNameSize];
  const char* taken = name.empty() ? nullptr : take_instructions(name, taken_name);
  if (taken != nullptr && instructions_taken_hook) instructions_taken_hook();
  const int fd = taken == nullptr ? -1 : ::open(taken, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    bool flags[3] = {false, false, false};
    const bool read_ok = read_instructions(fd, flags);
    ::close(fd);
    if (Bin_Delete(taken) != 0) {
      console_line(Label_Line(1));
      console_line(" Cannot delete the instruction file");
    }
    // Each instruction is acknowledged on a line of its own that cannot be taken for a closing line.
    if (read_ok) {
      stop = flags[0];
      if (stop) console_line(" stop.dat: stop at the end of this pass");
      if (flags[1]) {
        run.SaveNowRequest = 1;
        console_line(" stop.dat: save now: fields, results and listing at the end of this pass");
      }
      if (t.steady && !t.Only_Dyn) {
        t.set_sol_state(flags[2] ? SolutionState::heat_on : SolutionState::heat_off);
        console_line(flags[2] ? " stop.dat: heat equation on" : " stop.dat: heat equation off (flow alone)");
      } else if (flags[2]) {
        console_line(" stop.dat: heat flag ignored (only steady runs that solve heat switch it)");
      }
    } else {
      console_line(" stop.dat: not three flags T or F; deleted, nothing done");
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
