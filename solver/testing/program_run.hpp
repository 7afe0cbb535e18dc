// Test support: the solver program on a run folder, either as the built program in a child
// process (as the modeller starts it) or through its program entry inside the test process
// from the state of a fresh process, so the test can look at the state the run left.
#pragma once

#include <string>
#include <vector>

#include "element-input/input_state.hpp"
#include "errors/console.hpp"
#include "numkit_testing/program_runner.hpp"
#include "run/solver_run.hpp"
#include "testing/built_programs.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"

namespace solver::testing {

using numkit::testing::ProgramRun;

// The solver state of a fresh process (the element input keeps the elements file's name).
inline void fresh_process() {
  Reset_SolverState();
  element_input::reset_input_state();
}

// The built program in the folder with `args`, standard input from `input` when given
// (relative to the folder).
inline ProgramRun run_solver_program(const RunFolder& folder, const std::vector<std::string>& args,
                                     const std::string& input = "") {
  numkit::testing::ProgramCall call{SOLVER_EXE, args, folder.path(), std::nullopt, {}};
  if (!input.empty()) call.input = input;
  return numkit::testing::run_program(call);
}

// The program entry in this process with `args` after the program name, from a fresh state.
inline ProgramRun run_program(const std::vector<std::string>& args) {
  fresh_process();
  std::vector<const char*> argv = {"solver"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  ProgramRun result;
  const Captured run = capture([&] { result.status = Run_Solver(static_cast<int>(argv.size()), argv.data()); });
  result.out = run.out;
  if (run.stopped) result.status = run.status;  // a stop the entry did not turn into a status
  return result;
}

// Writes the case into the folder and runs the program entry on its batch file.
inline ProgramRun run_program(const RunFolder& folder, const CaseSpec& desc) {
  return run_program({"-inp:" + folder.write(desc).string()});
}

// Start-up only (input, restart read, no iteration), so the restored state can be looked at.
inline Captured start_up(const RunFolder& folder, const CaseSpec& desc) {
  fresh_process();
  const std::string inp = "-inp:" + folder.write(desc).string();
  const char* argv[] = {"solver", inp.c_str()};
  return capture([&] { Run_StartUp(2, argv); });
}

}  // namespace solver::testing
