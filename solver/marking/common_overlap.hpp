// Overlap of intervals and rectangles, used to weigh the connections of zonal faces.
#pragma once

namespace solver {

// Length shared by [a1, a2] and [b1, b2]; 0 when they only touch or are apart.
// Stops with code 2 when a value is not a number.
double getCommonDx(double a1, double a2, double b1, double b2);

// Area shared by [a1, a2] x [a3, a4] and [b1, b2] x [b3, b4].
double getCommonArea(double a1, double a2, double a3, double a4, double b1, double b2, double b3, double b4);

}  // namespace solver
