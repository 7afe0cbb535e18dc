#pragma once
// Test support: the solver's run folder description for a whole input set the modeller wrote
// (its grid, elements and task files and the component block), on the minimal case's run-file
// list, so the built solver runs exactly what the modeller wrote.
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/solver-input/input-set/solver_input.hpp"
#include "testing/case_writer.hpp"

namespace modeller::run_testing {

inline solver::testing::CaseSpec WrittenCase(const SolverInputPaths& paths) {
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = common::testing::ReadAll(paths.grid);
  desc.elements.raw = common::testing::ReadAll(paths.elements);
  desc.task.raw = common::testing::ReadAll(paths.task);
  desc.run_files[10] = paths.jex;
  return desc;
}

}  // namespace modeller::run_testing
