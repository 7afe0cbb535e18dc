// The input set's files under their usual names in one folder (no stub), for the tests that write
// a set and hand it to the solver.
#pragma once

#include <string>

#include "modeller/solver-input/input-set/solver_input.hpp"

namespace modeller::input_testing {

inline SolverInputPaths InputPathsIn(const std::string& folder) {
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  return {dir + "task.dat", dir + "elements.dat", dir + "grid.dat", dir + "jex.dat", "", dir + "sbdblock.dat"};
}

}  // namespace modeller::input_testing
