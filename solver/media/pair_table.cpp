#include "media/pair_table.hpp"

#include <algorithm>

namespace solver {

double Table_Value(const std::vector<double>& pairs, int points, double T) {
  const int n = std::min<int>(points, static_cast<int>(pairs.size() / 2));
  if (n < 1) return 1.0;
  const auto at = [&](long k) { return static_cast<std::size_t>(2 * (k - 1)); };
  return Pair_Lookup(
      n, [&](long k) { return pairs[at(k)]; }, [&](long k) { return pairs[at(k) + 1]; }, T);
}

}  // namespace solver
