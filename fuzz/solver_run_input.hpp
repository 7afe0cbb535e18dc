// Shared by the harnesses of the solver's input files (task, grid, elements, fields, amg.in): a
// run folder made once from the bundled example, in which one file is replaced by each input; the
// solver's own input steps then read the folder as a run does, up to and including the elements
// file, or the whole start-up (with the fields read for a restart) and two passes of the outer
// loop, where what a file holds is used. An input either reads or ends in the solver's error stop,
// with its message on the console.
//
// An error stop inside a parallel region ends the process at once (no exception may leave it), so
// the start-up and passes run in a child process: the child says on a pipe how it ended, and a
// crash or a sanitizer report there aborts this process with the input, as one here would.
#pragma once

#include <omp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "run/solver_run.hpp"
// SUITE_SOURCE_DIR (the example run folder is the harnesses' base), generated for their program.
#include "fuzz/fuzz_paths.hpp"

// The sanitizers' hook run before they end a process (absent from a build without them).
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace fuzz {

namespace solver_run_child {
inline int& ReportPipe() {
  static int fd = -1;
  return fd;
}
inline void Say(char c) {
  if (ReportPipe() < 0) return;
  const ssize_t written = ::write(ReportPipe(), &c, 1);
  static_cast<void>(written);  // nothing to do when the parent has gone
}
inline void SayFault() { Say('F'); }

// Runs `work` in a child. Its end: 'D' done (read, or the solver's error stop as an exception),
// 'F' a sanitizer's report, nothing (the solver's error stop inside a parallel region, ended by
// its own exit): all but a report or a signal are the reader's answer.
template <class Work>
void RunInChild(Work&& work) {
  int ends[2];
  if (::pipe(ends) != 0) std::abort();
  const pid_t child = ::fork();
  if (child < 0) std::abort();
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a driver ended for a time-out takes its child along
    ::close(ends[0]);
    ReportPipe() = ends[1];
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(SayFault);
    work();
    Say('D');
    ::_exit(0);
  }
  ::close(ends[1]);
  char said = 0;
  while (::read(ends[0], &said, 1) < 0) {
  }
  ::close(ends[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (said == 'F' || WIFSIGNALED(status)) std::abort();
}
}  // namespace solver_run_child

class SolverRunFolder {
 public:
  // kStartUpAndTwoPasses: a fresh start; kRestartAndTwoPasses: the fields read at the start.
  enum class Steps { kInput, kStartUpWithRestart, kStartUpAndTwoPasses, kRestartAndTwoPasses };

  explicit SolverRunFolder(Steps steps = Steps::kInput) : steps_(steps) {
    folder_ = std::filesystem::temp_directory_path() / ("fuzz-solver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path example = std::filesystem::path(SUITE_SOURCE_DIR) / "examples" / "minimal";
    std::ifstream names(example / "batch.dat");
    std::ofstream batch(folder_ / "batch.dat");
    for (std::string name; std::getline(names, name);) {
      if (!name.empty() && name.back() == '\r') name.pop_back();
      if (std::filesystem::exists(example / name)) {
        std::filesystem::copy_file(example / name, folder_ / name, std::filesystem::copy_options::overwrite_existing);
      }
      batch << (folder_ / name).string() << "\n";
    }
    const bool restart = steps_ == Steps::kStartUpWithRestart || steps_ == Steps::kRestartAndTwoPasses;
    if (restart || Passes()) {
      // The task of the example with the fields read at the start (and none written), and a
      // limit of two passes.
      std::ifstream in(folder_ / "task.dat");
      std::ostringstream task;
      for (std::string line; std::getline(in, line);) {
        if (restart && line.find(" ReadFields") != std::string::npos) line = "       T               ReadFields";
        if (Passes() && line.find(" MIter") != std::string::npos && line.find("MIterHeat") == std::string::npos)
          line = "       2               MIter";
        task << line << "\n";
      }
      std::ofstream(folder_ / "task.dat") << task.str();
    }
  }
  ~SolverRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::filesystem::path& path() const { return folder_; }

  // Replaces `file` by the input, reads the folder, and puts the example's file back.
  void ReadWith(const char* file, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = folder_ / file;
    const std::filesystem::path original = folder_ / (std::string(file) + ".example");
    const bool example_has_it = std::filesystem::exists(original) || std::filesystem::exists(path);
    if (example_has_it && !std::filesystem::exists(original)) std::filesystem::copy_file(path, original);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (Passes()) {
      solver_run_child::RunInChild([this] {
        // The solver reads amg.in from its working folder, as a run started there does; one
        // thread, as the harness runs beside others (a region of one thread still nests).
        if (::chdir(folder_.c_str()) != 0) std::abort();
        omp_set_num_threads(1);
        Run();
      });
    } else {
      Run();
    }
    if (example_has_it) {
      std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
    } else {
      std::filesystem::remove(path);
    }
  }

 private:
  bool Passes() const { return steps_ == Steps::kStartUpAndTwoPasses || steps_ == Steps::kRestartAndTwoPasses; }

  void Run() {
    solver::Reset_SolverState();
    std::ostringstream console;
    {
      solver::ConsoleRedirect redirect(console);
      std::ifstream list(folder_ / "batch.dat");
      try {
        if (steps_ == Steps::kInput) {
          solver::Read_RunInput(&list);
        } else {
          const char* argv[] = {"solver", nullptr};
          solver::run_file_source() = &list;
          solver::Run_StartUp(1, argv);
          if (Passes()) solver::Run_Loop();
        }
      } catch (const solver::SolverExit&) {
        // the solver's error stop: the input was refused with its message
      }
    }
    solver::run_file_source() = nullptr;
  }

  Steps steps_;
  std::filesystem::path folder_;
};

}  // namespace fuzz
