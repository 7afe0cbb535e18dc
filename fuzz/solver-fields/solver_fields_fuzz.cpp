// The solver's field file ("task.fld", the fields of an earlier run read for a restart), read
// through the whole start-up of the example run folder and two passes: it restores the fields
// the passes go on from, is put aside for a fresh start, or ends in the solver's error stop
// (a value the reader takes may stop the run only in the passes, as a 1e308 did in the wall law).
#include "fuzz_harness.hpp"

#include "../solver_run_input.hpp"

namespace fuzz::solver_fields {

int Read(const std::uint8_t* data, std::size_t size) {
  static fuzz::SolverRunFolder folder(fuzz::SolverRunFolder::Steps::kRestartAndTwoPasses);
  folder.ReadWith("task.fld", data, size);
  return 0;
}

}  // namespace fuzz::solver_fields
