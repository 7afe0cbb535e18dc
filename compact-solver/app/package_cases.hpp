// The cases of a run: the two fixed cases (bottom, then top held at 0) or the split pair
// (the power drawn through the top and the bottom face in complementary shares), and the
// resistances they give.
#pragma once

#include "app/command_line.hpp"
#include "grid/package_grid.hpp"
#include "input/package_input.hpp"
#include "model/case_fields.hpp"
#include "solve/solve_driver.hpp"

namespace tessar {

struct Resistances {
  float Rjb = 0.0f;  // junction to board, K/W
  float Rjc = 0.0f;  // junction to case, K/W
};

struct RunData {
  Package package;
  PackageGrid grid;
  CaseFields fields;
  SolveContext solve;
  double total_power = 1.0;  // W
};

// Fixed case 1 (bottom held at 0) or 2 (top held at 0): the highest temperature per watt of
// the input's total power; shows the "zBeg: " and "zEnd: " lines.
float Run_FixedCase(RunData& run, int which);

// One split case: the face named by FlowOnTop carries the prescribed heat flow (a fraction of
// the total power), the other is held at 0; "-sr" adds the film on the four side faces.
Resistances Run_SplitCases(RunData& run, const Options& options);

// Both split cases, the second with the complementary share through the other face; the
// resistances are the means of the two.
Resistances Run_SplitPair(RunData& run, Options options);

}  // namespace tessar
