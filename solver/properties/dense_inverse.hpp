// Inverse of a small dense general matrix through the dense adapter of linear/ (DGETRF, then
// DGETRI), every status checked: the caller learns of a singular matrix instead of using a half-inverted one.
#pragma once

#include <vector>

namespace solver {

// Replaces the n x n column-major matrix a by its inverse and returns true; returns false and
// leaves a unusable when the matrix is singular or the library refuses it.
bool Invert_Dense(std::vector<double>& a, int n);

}  // namespace solver
