// The bundled fan box (examples/fan-box) solved by the built solver, once a test program: a real
// flow of known figures (the fan's 0.002 m3/s through a 0.2 x 0.1 x 0.1 m box, 2 W in a block).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "shell/tests/test_paths.hpp"

namespace viewer::shell::testing {

// Its result file, or empty when the run failed (about a second).
inline const std::filesystem::path& FanBoxResult() {
  namespace fs = std::filesystem;
  static const common::testing::TempFolder folder;
  static const fs::path result = [] {
    const fs::path run = fs::path(folder.path()) / "fan-box";
    fs::copy(FAN_BOX_EXAMPLE, run, fs::copy_options::recursive);
    const std::string command = "cd \"" + run.string() + "\" && OMP_NUM_THREADS=1 \"" + SOLVER_PROGRAM +
                                "\" < batch.dat > output.dat 2>&1";
    return std::system(command.c_str()) == 0 && fs::exists(run / "task.plt") ? run / "task.plt" : fs::path();
  }();
  return result;
}

}  // namespace viewer::shell::testing
