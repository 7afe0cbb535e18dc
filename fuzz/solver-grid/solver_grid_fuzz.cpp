// The solver's grid file ("grid.dat", written by the modeller or edited by people) read in a run
// folder with the solver's own input steps: it reads, or ends in the solver's error stop.
#include "fuzz_harness.hpp"

#include "../solver_run_input.hpp"

namespace fuzz::solver_grid {

int Read(const std::uint8_t* data, std::size_t size) {
  static fuzz::SolverRunFolder folder;
  folder.ReadWith("grid.dat", data, size);
  return 0;
}

}  // namespace fuzz::solver_grid
