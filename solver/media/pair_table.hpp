// Look-up in the (temperature, value) pair tables of the task's fluid properties.
#pragma once

#include <vector>

namespace solver {

// Value of a (temperature, value) pair table at T from its first `points` pairs (limited to the
// pairs the list holds): the first value at or below the first temperature or with one point,
// the last value at or above the last temperature, a table point's own value at its
// temperature, linear between the enclosing points otherwise. 1.0 for a table without pairs.
double Table_Value(const std::vector<double>& pairs, int points, double T);

}  // namespace solver
