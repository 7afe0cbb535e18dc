// Test support: one parameter set of the multigrid input file "amg.in" (whether the set is
// used, whether as a preconditioner, its tolerance, then fixed cycle and coarsening settings).
#pragma once

#include <string>

namespace solver::testing {

inline std::string amg_set(const char* use, const char* precond, const char* tolerance = "1.0E-10") {
  return std::string("#-----\n") + use + "\n" + precond + "\n" + tolerance +
         "\n50\n25\n9\n0.25\n0.9\n6\n1\n1\n3\n9\n0\n0\n4\n1\n";
}

}  // namespace solver::testing
