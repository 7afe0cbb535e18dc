// The solve step of one case: hands the assembled conduction system to the ICCG module,
// factorises, iterates and leaves the cell temperatures in Rhs; returns the highest cell
// temperature.
#pragma once

#include "grid/package_grid.hpp"
#include "model/case_fields.hpp"
#include "solve/debug_dump.hpp"
#include "solve/iccg_module.hpp"

namespace tessar {

struct SolveContext {
  IccgModule iccg;
  DebugDump dump;
  int Verbosity = 0;
};

// Shows "Solve system."; with verbosity 2 dumps "ap", "aw", "as", "au", "bb" before and "rhs"
// after. A solution that is not a number everywhere is error 17.
float Solve_ICCG(SolveContext& context, CaseFields& fields, const PackageGrid& grid);

}  // namespace tessar
