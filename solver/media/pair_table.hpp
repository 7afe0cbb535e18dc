// Look-up in (temperature, value) pair tables: the task's fluid properties and, through the
// same rule, the point tables of the elements.
#pragma once

#include <vector>

namespace solver {

// The rule over any pair storage: arg(k), val(k) for k = 1..points, points >= 1. The first
// value at or below the first argument or with one point, the last value at or above the last
// argument, a point's own value at its argument, linear between the enclosing points otherwise
// (an interval of zero width gives its upper value). x_used, when given, receives the argument
// actually used (x limited to the table's range).
template <class Arg, class Val>
double Pair_Lookup(long points, Arg arg, Val val, double x, double* x_used = nullptr) {
  if (points == 1 || x <= arg(1)) {
    if (x_used) *x_used = arg(1);
    return val(1);
  }
  if (x >= arg(points)) {
    if (x_used) *x_used = arg(points);
    return val(points);
  }
  if (x_used) *x_used = x;
  for (long k = 2; k <= points; ++k) {
    if (x == arg(k)) return val(k);
    if (x < arg(k)) {
      const double x0 = arg(k - 1), x1 = arg(k);
      if (x1 - x0 <= 0.0) return val(k);
      return val(k - 1) + (val(k) - val(k - 1)) * (x - x0) / (x1 - x0);
    }
  }
  return val(points);  // x is not a number
}

// Value of a (temperature, value) pair table at T from its first `points` pairs (limited to the
// pairs the list holds), by the rule above. 1.0 for a table without pairs.
double Table_Value(const std::vector<double>& pairs, int points, double T);

}  // namespace solver
