// The solver's version number, printed in the start-up banner and the listing banner.
#pragma once

namespace solver {

// Major and minor of the suite's version as major.minor (21.36 for 21.36.0001): one number set
// in the build, not written again here.
double Solver_Version();

}  // namespace solver
