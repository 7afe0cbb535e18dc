// A child program in its own session (no controlling terminal, so it never reads the user's
// keys), started from an argument list without a shell, with its standard handles redirected
// to files, followed through a process descriptor so that its id can never name another process.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Relative paths are the caller's, taken against its working folder at the launch.
struct LaunchOptions {
  std::string program;                 // full path; argv[0] is this path
  std::vector<std::string> arguments;  // after argv[0], passed as they are
  std::string workingFolder;
  std::string stdinPath;   // opened for reading
  std::string outputPath;  // standard output and error: created afresh (truncated)
  bool appendOutput = false;  // ...or appended to what the caller wrote there first
  // Set (or replaced) in the child's environment only; ours is never touched.
  std::vector<std::pair<std::string, std::string>> environment;
};

// How a child ended.
struct ExitStatus {
  bool signalled = false;
  int code = 0;  // the exit status, or the signal number when signalled
  bool Success() const { return !signalled && code == 0; }
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();  // closes the descriptor; a running child is left running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program; false with a reason in `error` and nothing started when the program is
  // not an executable file, the folder or a handle file cannot be opened, or the start fails.
  bool Launch(const LaunchOptions& launch, std::string& error);

  pid_t Pid() const { return pid_; }
  int Descriptor() const { return pidfd_; }  // readable once the child has ended; -1 without one
  bool Started() const { return pid_ > 0; }
  bool Reaped() const { return status_.has_value(); }
  std::optional<ExitStatus> Status() const { return status_; }  // once reaped

  // Reaps the child when it has ended (without waiting); its status once reaped.
  std::optional<ExitStatus> TryReap();
  // Waits for the end and reaps; the status (also when reaped earlier).
  std::optional<ExitStatus> Reap();

  // SIGKILL through the descriptor; false when the child is already reaped or the call fails.
  bool Kill();
  // The nice value of every thread of an unreaped child; false when some thread could not be
  // changed (a lower value than now needs privileges).
  bool SetNice(int nice);

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  std::optional<ExitStatus> status_;
};

// The nice values of the threads of a process (read from /proc); empty when it is gone.
std::vector<int> ThreadNiceValues(pid_t pid);

}  // namespace platform
