// Cholesky factor and solve of a compact thermal model's small symmetric positive definite
// network matrix (column-major n x n), through the dense adapter of linear/. Every status is
// checked: a network that cannot be factored or solved stops the run with a message naming the
// model.
#pragma once

#include <string_view>

namespace solver::heat {

// Replaces the upper triangle of a by U with a = U^T U (DPOTRF, "U"); the strictly lower triangle
// keeps its values.
void Network_Factor(double* a, int n, std::string_view model);
// Replaces b by the solution of U^T U x = b (DPOTRS, "U", one right-hand side).
void Network_Solve(const double* factor, int n, double* b, std::string_view model);

}  // namespace solver::heat
