#include "elements/table_lookup.hpp"

#include <algorithm>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "media/pair_table.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"

namespace solver {

std::int32_t Current_Block() { return grid().CurBlock; }

double Interp_Table(const PointTable& table, std::int32_t N, std::int32_t n, std::int32_t ib, double x,
                    double* xUsed) {
  const long points = std::min<long>(N, table.extent(2));
  if (points < 1) {
    if (xUsed) *xUsed = x;
    return 0.0;
  }
  return Pair_Lookup(
      points, [&](long k) { return table(n, 1, k, ib); }, [&](long k) { return table(n, 2, k, ib); }, x, xUsed);
}

double Table_ColumnMax(const PointTable& table, std::int32_t N, std::int32_t n, std::int32_t ib, std::int32_t column) {
  const long points = std::min<long>(N, table.extent(2));
  double largest = 0.0;
  for (long k = 1; k <= points; ++k)
    largest = k == 1 ? table(n, column, k, ib) : std::max(largest, table(n, column, k, ib));
  return largest;
}

double Value_AlongDir(std::int32_t dir, double x, double y, double z, std::string_view routine,
                      std::int32_t stop_code) {
  switch (dir) {
    case 1: return x;
    case 2: return y;
    case 3: return z;
    default:
      console_line(" Incorrect dir in " + std::string(routine) + textio::I(dir, 12));
      Error_Stop(stop_code);
      return 0.0;
  }
}

}  // namespace solver
