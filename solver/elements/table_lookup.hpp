// Point-table look-up shared by every element kind (end values held outside the range,
// linear inside) and the numeric constants and current block that the accessors use.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/store_array.hpp"

namespace solver {

inline constexpr double kSmallTolerance = 2e-14;                    // the solver's small tolerance
inline constexpr double kSmallestNormal = 2.2250738585072014e-308;  // guard against division by zero
inline constexpr double kNoViscousResistance = 1e20;                // permeability meaning "none"

// The block on which the accessors act (set by Select_Block's caller).
std::int32_t Current_Block();

// Looks up column 2 against column 1 of element n of block ib in `table` (n, c, k, ib) using
// its first N points. With N = 1, or x at or below the first argument, the first value; at or
// above the last argument the last value; linear between the enclosing points otherwise.
// xUsed (when given) receives the argument actually used. A count below 1 reads nothing and
// gives 0 with xUsed = x; a count above the table's length is limited to it.
double Interp_Table(const PointTable& table, std::int32_t N, std::int32_t n, std::int32_t ib, double x,
                    double* xUsed = nullptr);

// The largest value in `column` of the first N points of element n of block ib (N limited to
// the table's length). An empty table has no value: 0, never the most negative real.
double Table_ColumnMax(const PointTable& table, std::int32_t N, std::int32_t n, std::int32_t ib, std::int32_t column);

// The value of direction dir (1 x, 2 y, 3 z); any other direction is a fault of the caller,
// reported as " Incorrect dir in <routine>" with its stop code.
double Value_AlongDir(std::int32_t dir, double x, double y, double z, std::string_view routine,
                      std::int32_t stop_code);

}  // namespace solver
