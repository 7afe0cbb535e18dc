// Test support of both programs: runs a built program as the modeller starts it, as a child
// process in a folder of its own, with its arguments, an optional standard-input file and
// extra environment variables; returns its exit status and everything it wrote to standard
// output and standard error, in order.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace numkit::testing {

struct ProgramCall {
  std::filesystem::path program;                // the executable
  std::vector<std::string> args;                // after the program name
  std::filesystem::path folder;                 // working folder of the run (empty: the test's own)
  std::optional<std::string> input;             // standard input from this file (relative to folder)
  std::map<std::string, std::string> env;       // set (or replaced) for the run only
};

struct ProgramRun {
  int status = -1;          // exit status; 128 + signal number when a signal ended the program
  bool signalled = false;
  std::string out;          // standard output and standard error, interleaved as written

  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }
  // The last non-empty line (the closing line of a run).
  std::string last_line() const {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const auto cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
  }
};

inline ProgramRun run_program(const ProgramCall& call) {
  // Everything the child needs is built before fork(): after it only async-signal-safe calls.
  std::vector<std::string> arg_text{call.program.string()};
  arg_text.insert(arg_text.end(), call.args.begin(), call.args.end());
  std::vector<char*> argv;
  for (std::string& a : arg_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    if (!call.env.contains(name)) env_text.push_back(entry);
  }
  for (const auto& [name, value] : call.env) env_text.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string folder = call.folder.string();
  const std::string input = call.input.value_or("");
  static const char kExecFailed[] = "run_program: the program could not be started\n";

  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    ::close(pipe_fds[0]);
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::dup2(pipe_fds[1], STDERR_FILENO);
    ::close(pipe_fds[1]);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    if (call.input) {
      const int in = ::open(input.c_str(), O_RDONLY);
      if (in < 0) ::_exit(126);
      ::dup2(in, STDIN_FILENO);
      ::close(in);
    }
    ::execve(argv[0], argv.data(), envp.data());
    [[maybe_unused]] const auto ignored = ::write(STDERR_FILENO, kExecFailed, sizeof kExecFailed - 1);
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  ProgramRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (got > 0) {
      run.out.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipe_fds[0]);
  int raw = 0;
  while (::waitpid(child, &raw, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(raw)) {
    run.status = WEXITSTATUS(raw);
  } else if (WIFSIGNALED(raw)) {
    run.signalled = true;
    run.status = 128 + WTERMSIG(raw);
  }
  return run;
}

}  // namespace numkit::testing
