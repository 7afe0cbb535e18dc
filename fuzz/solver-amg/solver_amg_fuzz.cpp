// The solver's multigrid set-up file ("amg.in", read from the run's folder), read through the
// whole start-up of the example run folder and two passes, where its sets build and run the
// multigrid solvers: it is used, is found wanting with a warning, or ends in the solver's error
// stop.
#include "fuzz_harness.hpp"

#include "../solver_run_input.hpp"

namespace fuzz::solver_amg {

int Read(const std::uint8_t* data, std::size_t size) {
  static fuzz::SolverRunFolder folder(fuzz::SolverRunFolder::Steps::kStartUpAndTwoPasses);
  folder.ReadWith("amg.in", data, size);
  return 0;
}

}  // namespace fuzz::solver_amg
