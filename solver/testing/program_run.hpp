// Test support: the whole solver through its program entry, in process and from the state of a
// fresh process, with its console text and exit status.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "element-input/input_state.hpp"
#include "errors/console.hpp"
#include "run/solver_run.hpp"
#include "testing/case_writer.hpp"

namespace solver::testing {

struct ProgramRun {
  std::string out;  // everything written to the console
  int status = 0;   // the program's exit status
};

// Runs the program entry with `args` after the program name, from a fresh solver state (the
// element input keeps the elements file's name, so it is reset too).
inline ProgramRun run_program(const std::vector<std::string>& args) {
  Reset_SolverState();
  element_input::reset_input_state();
  std::vector<const char*> argv = {"solver"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  ProgramRun result;
  std::ostringstream out;
  {
    ConsoleRedirect redirect(out);
    result.status = Run_Solver(static_cast<int>(argv.size()), argv.data());
  }
  result.out = out.str();
  return result;
}

// Writes the case into the folder and runs the program on its batch file.
inline ProgramRun run_program(const RunFolder& folder, const CaseSpec& desc) {
  return run_program({"-inp:" + folder.write(desc).string()});
}

}  // namespace solver::testing
