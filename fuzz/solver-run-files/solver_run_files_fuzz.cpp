// The solver's run-file list ("batch.dat": sixteen names, one a line, written by the modeller or
// by people) read in a run folder with the solver's own input steps: the files it names are
// read, or the run ends in the solver's error stop naming the file. Names are taken relative to
// the run folder; a list naming a path with a separator is left out (the harness must not
// reach files outside its folder).
#include "fuzz_harness.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "../solver_run_input.hpp"

namespace fuzz::solver_run_files {

int Read(const std::uint8_t* data, std::size_t size) {
  static fuzz::SolverRunFolder folder;
  static const bool inside = ::chdir(folder.path().c_str()) == 0;
  if (!inside) std::abort();
  if (std::any_of(data, data + size, [](std::uint8_t c) { return c == '/' || c == '\\'; })) return 0;
  folder.ReadWith("batch.dat", data, size);
  return 0;
}

}  // namespace fuzz::solver_run_files
