// Reads a task file text and an "amg.in" with the solver's own readers, in process.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/tests/input_fixture.hpp"
#include "linear/amg_params.hpp"
#include "modeller/solver-input/task-file/task_file.hpp"

namespace modeller::task_testing {

// The reader's value equals the written one to the ten digits of the real line form.
inline bool Same(double read, double written) { return std::fabs(read - written) <= 1e-9 * std::fmax(1.0, std::fabs(written)); }

// The solver's reading of `text` as the task file of a 2 x 2 x 2 case.
inline solver::testing::Captured ReadTask(const std::string& text) {
  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.task.raw = text;
  return solver::testing::run_input(folder, desc, solver::testing::Stage::kTask);
}

// A fixed header so that texts compare exactly.
inline TaskFileContext FixedContext() {
  TaskFileContext c;
  c.header = "# Project: \"C:\\runs\\box.prj\"\n# OnGoSave: \"C:\\runs\\box.prj\"\n"
             "# Version: 21.36.0001; Wed Dec 16 21:00:00 2026\n";
  c.versions = {"21.36.0001", "21.36.0001", "21.36.0001"};
  return c;
}

}  // namespace modeller::task_testing
