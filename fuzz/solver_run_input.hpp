// Shared by the harnesses of the solver's input files (task, grid, elements, fields): a run
// folder made once from the bundled example, in which one file is replaced by each input; the
// solver's own input steps then read the folder as a run does, up to and including the elements
// file, or (for the field file) the whole start-up with the fields read for a restart. An input
// either reads or ends in the solver's error stop, with its message on the console.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "run/solver_run.hpp"
// SUITE_SOURCE_DIR (the example run folder is the harnesses' base), generated for their program.
#include "fuzz/fuzz_paths.hpp"

namespace fuzz {

class SolverRunFolder {
 public:
  enum class Steps { kInput, kStartUpWithRestart };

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
    if (steps_ == Steps::kStartUpWithRestart) {
      // The task of the example with the fields read at the start (and none written).
      std::ifstream in(folder_ / "task.dat");
      std::ostringstream task;
      for (std::string line; std::getline(in, line);) {
        if (line.find(" ReadFields") != std::string::npos) line = "       T               ReadFields";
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
        }
      } catch (const solver::SolverExit&) {
        // the solver's error stop: the input was refused with its message
      }
    }
    solver::run_file_source() = nullptr;
    if (example_has_it) {
      std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
    } else {
      std::filesystem::remove(path);
    }
  }

 private:
  Steps steps_;
  std::filesystem::path folder_;
};

}  // namespace fuzz
