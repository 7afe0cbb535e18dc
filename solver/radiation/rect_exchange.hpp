// Exchange area A1 F12 (m2) between two rectangles by the analytic formulas for a parallel and
// for a perpendicular pair of axis-aligned rectangles (alternating sums over their 16 corner
// combinations). The sign depends on the orientation of the sums; callers take the magnitude.
#pragma once

#include "radiation/rad_surfaces.hpp"

namespace solver {

double Rect_ExchangeArea(const RadRect& source, const RadRect& target);

}  // namespace solver
