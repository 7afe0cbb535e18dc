#include "run/solver_run.hpp"

#include <iostream>

#include "core/run_module.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "state/file_table.hpp"
#include "state/line_lock_table.hpp"

namespace solver {

int Run_Solver(int argc, const char* const* argv, std::istream* run_files) {
  Reset_SolverState();  // every run starts from fresh module data, also the second in a process
  run_file_source() = run_files;
  int status = 0;
  try {
    Run_StartUp(argc, argv);
    Run_Loop();
    Run_End();
  } catch (const SolverExit& stop) {
    status = stop.status();
  }
  // Whatever ended the run, what was written reaches the files.
  console().flush();
  if (files().listing.is_open()) files().listing.flush();
  run_file_source() = nullptr;
  return status;
}

void Reset_SolverState() {
  Renew_RunModules();
  Free_Locks();
}

}  // namespace solver
