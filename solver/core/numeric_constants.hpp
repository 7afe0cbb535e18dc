// Constants that the kernels compare against: the smallest positive normal double (guard of
// divisions), the largest finite double (start of minimum searches) and the coordinate
// tolerance of point location, grid interpolation and the stop-time test; the Celsius zero.
#pragma once

#include <limits>

namespace solver {

inline constexpr double TinyReal = std::numeric_limits<double>::min();   // 2.2250738585072014e-308
inline constexpr double HugeReal = std::numeric_limits<double>::max();   // 1.7976931348623157e308
inline constexpr double CoordTol = 2e-14;
inline constexpr double kCelsiusZero = 273.15;  // K at 0 degrees Celsius

}  // namespace solver
