// Pressure-loss correlations of thin porous sheets: perforated plates (Reynolds-number tables)
// and grilles of slats (slat geometry and angle tables). Results are loss coefficients per unit
// thickness (1/m).
#pragma once

#include <span>

namespace modeller {

// Linear interpolation in (argument, value) pairs with ascending arguments; outside the range
// the end values.
double InterpolatePairs(std::span<const double> args, std::span<const double> values, double x);
// The two-argument table lookup of the correlations: 0 outside the rows' or columns' range; on
// a row or column only, linear along the other argument (0 when either neighbour is 0);
// elsewhere bilinear.
double LookupTable2(std::span<const double> rows, std::span<const double> cols, std::span<const double> table,
                    double row, double col);

// Perforated plate of open-area ratio f and thickness delta at Reynolds number re.
double PerforatedPlateLoss(double f, double re, double delta);

// Grille of slats: pitch and slat thickness (m), slat angle (rad), sheet thickness (m) and the
// component's extent along the slats (m). Free-area ratio and angle are held within the angle
// table, so that a grille outside it keeps the nearest tabulated factor instead of losing its
// loss altogether.
double GrilleLoss(double pitch, double slat_thickness, double slat_angle, double thickness, double extent);

}  // namespace modeller
