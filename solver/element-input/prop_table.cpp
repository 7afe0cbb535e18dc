#include "element-input/prop_table.hpp"

#include <string>

#include "element-input/file_access.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_steps.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"

namespace solver::element_input {

void get_PropTable(ElemField<std::int32_t>& counts, PointTable& table, std::int32_t n, std::string_view item) {
  const std::string name(textio::trim_right(item));
  const std::int32_t ib = grid().CurBlock;
  const std::int32_t count = current_file().read_int("Number of " + name);
  if (count < 1) Input_Error("Number of " + name + " must be > 0");
  counts(n, ib) = count;
  read_pairs(count, name, name, name, [&](std::int32_t k, double argument, double value) {
    table(n, 1, k, ib) = argument;
    table(n, 2, k, ib) = value;
  });
}

void Print_PropPoints(const PointTable& table, std::int32_t points, std::int32_t n, double factor) {
  const std::int32_t ib = grid().CurBlock;
  const std::int32_t stored = stored_points(points);
  for (std::int32_t k = 1; k <= stored; ++k)
    echo_line(textio::X(4) + textio::I(k, 3) + textio::E(table(n, 1, k, ib), 10, 2) +
              textio::E(table(n, 2, k, ib) * factor, 10, 2));
}

void Print_PropTable(const ElemField<std::int32_t>& counts, const PointTable& table, std::int32_t n, double factor) {
  if (!echo_on()) return;
  Print_PropPoints(table, counts(n, grid().CurBlock), n, factor);
}

}  // namespace solver::element_input
