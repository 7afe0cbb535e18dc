// Test support: the rows of a line system in the line solver's convention (three-entry first
// and last rows) solved densely by Gaussian elimination with partial pivoting.
#pragma once

#include <vector>

namespace solver::testing {

// a, b, c, d: n rows each; returns x.
std::vector<double> Dense_LineSolve(const std::vector<double>& a, const std::vector<double>& b,
                                    const std::vector<double>& c, const std::vector<double>& d);

}  // namespace solver::testing
