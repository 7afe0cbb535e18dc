#include "media/pair_table.hpp"

#include <algorithm>

namespace solver {

double Table_Value(const std::vector<double>& pairs, int points, double T) {
  const int n = std::min<int>(points, static_cast<int>(pairs.size() / 2));
  if (n < 1) return 1.0;
  if (n == 1 || T <= pairs[0]) return pairs[1];
  if (T >= pairs[2 * (n - 1)]) return pairs[2 * (n - 1) + 1];
  for (int k = 0; k + 1 < n; ++k) {
    const double t1 = pairs[2 * k], t2 = pairs[2 * k + 2];
    if (T == t1) return pairs[2 * k + 1];
    if (t1 < T && T < t2) return pairs[2 * k + 1] + (T - t1) * (pairs[2 * k + 3] - pairs[2 * k + 1]) / (t2 - t1);
  }
  return pairs[2 * (n - 1) + 1];
}

}  // namespace solver
