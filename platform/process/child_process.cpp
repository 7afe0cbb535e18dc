#include "platform/process/child_process.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace platform {
namespace {

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Our environment with the child's own entries set or replaced.
std::vector<std::string> ChildEnvironment(const LaunchOptions& launch) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry(*e);
    bool replaced = false;
    for (const auto& [name, value] : launch.environment)
      if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
        replaced = true;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : launch.environment) env.push_back(name + "=" + value);
  return env;
}

ExitStatus FromWaitStatus(int status) {
  ExitStatus s;
  if (WIFSIGNALED(status)) {
    s.signalled = true;
    s.code = WTERMSIG(status);
  } else {
    s.code = WEXITSTATUS(status);
  }
  return s;
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (pidfd_ >= 0) ::close(pidfd_);
}

bool ChildProcess::Launch(const LaunchOptions& given, std::string& error) {
  if (Started()) return error = "a program was already started", false;
  // Every path is the caller's: the child changes into its folder before it opens its handles
  // and loads its program, where a relative path would name something else.
  LaunchOptions launch = given;
  for (std::string* path : {&launch.program, &launch.workingFolder, &launch.stdinPath, &launch.outputPath})
    if (!path->empty() && path->front() != '/') {
      std::error_code ec;
      const std::filesystem::path whole = std::filesystem::absolute(*path, ec);
      if (!ec) *path = whole.string();
    }
  if (!IsExecutableFile(launch.program)) return error = "not an executable program: " + launch.program, false;
  struct stat st {};
  if (::stat(launch.workingFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return error = "no such folder: " + launch.workingFolder, false;
  if (::access(launch.workingFolder.c_str(), W_OK | X_OK) != 0)
    return error = Reason("folder not writable: " + launch.workingFolder, errno), false;
  if (::access(launch.stdinPath.c_str(), R_OK) != 0) return error = Reason("cannot read " + launch.stdinPath, errno), false;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawn_file_actions_addchdir_np(&actions, launch.workingFolder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, launch.stdinPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, launch.outputPath.c_str(), O_WRONLY | O_CREAT | (launch.appendOutput ? O_APPEND : O_TRUNC), 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // The child gets its three standard handles and nothing else: a descriptor the caller holds
  // open without close-on-exec (a project or step file) must not live on in the solver.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  std::vector<std::string> args{launch.program};
  args.insert(args.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = ChildEnvironment(launch);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, launch.program.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return error = Reason("cannot start " + launch.program, rc), false;
  pid_ = pid;
#ifdef SYS_pidfd_open
  // The child is not reaped before we do, so its id still names it here.
  pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
  return true;
}

std::optional<ExitStatus> ChildProcess::TryReap() {
  if (status_ || !Started()) return status_;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) status_ = FromWaitStatus(status);
  return status_;
}

std::optional<ExitStatus> ChildProcess::Reap() {
  if (status_ || !Started()) return status_;
  int status = 0;
  pid_t r;
  do r = ::waitpid(pid_, &status, 0);
  while (r < 0 && errno == EINTR);
  if (r == pid_) status_ = FromWaitStatus(status);
  return status_;
}

bool ChildProcess::Kill() {
  if (!Started() || status_) return false;
#ifdef SYS_pidfd_send_signal
  if (pidfd_ >= 0) return ::syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0) == 0;
#endif
  // Unreaped, so the id cannot have been reused.
  return ::kill(pid_, SIGKILL) == 0;
}

bool ChildProcess::SetNice(int nice) {
  if (!Started() || status_) return false;
  DIR* dir = ::opendir(("/proc/" + std::to_string(pid_) + "/task").c_str());
  if (!dir) return false;
  bool all = true, any = false;
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    any = true;
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(std::atoi(e->d_name)), nice) != 0) all = false;
  }
  ::closedir(dir);
  return all && any;
}

std::vector<int> ThreadNiceValues(pid_t pid) {
  std::vector<int> values;
  const std::string folder = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return values;
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::ifstream in(folder + "/" + e->d_name + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    // After the name: state, then fields 4..19; the nice value is field 19.
    std::istringstream fields(text.substr(close + 1));
    std::string f;
    for (int n = 3; n <= 19 && fields >> f; ++n)
      if (n == 19) values.push_back(std::atoi(f.c_str()));
  }
  ::closedir(dir);
  return values;
}

}  // namespace platform
