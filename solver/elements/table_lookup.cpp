#include "elements/table_lookup.hpp"

#include <algorithm>

#include "blocks/grid_block.hpp"

namespace solver {

std::int32_t Current_Block() { return grid().CurBlock; }

double Interp_Table(const PointTable& table, std::int32_t N, std::int32_t n, std::int32_t ib, double x,
                    double* xUsed) {
  const long points = std::min<long>(N, table.extent(2));
  if (points < 1) {
    if (xUsed) *xUsed = x;
    return 0.0;
  }
  auto arg = [&](long k) { return table(n, 1, k, ib); };
  auto val = [&](long k) { return table(n, 2, k, ib); };
  if (points == 1 || x <= arg(1)) {
    if (xUsed) *xUsed = arg(1);
    return val(1);
  }
  if (x >= arg(points)) {
    if (xUsed) *xUsed = arg(points);
    return val(points);
  }
  if (xUsed) *xUsed = x;
  for (long k = 2; k <= points; ++k) {
    if (x == arg(k)) return val(k);
    if (x < arg(k)) {
      const double x0 = arg(k - 1), x1 = arg(k);
      if (x1 - x0 <= 0.0) return val(k);
      return val(k - 1) + (val(k) - val(k - 1)) * (x - x0) / (x1 - x0);
    }
  }
  return val(points);
}

}  // namespace solver
