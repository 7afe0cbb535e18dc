// View factors of model 2, the steps of Rad_ViewFactors (radiation.hpp): exchange areas between
// the pieces of every source and target surface, view factors from them, and the row scaling
// with its warnings.
#pragma once

#include <cstdint>
#include <vector>

#include "radiation/rad_surfaces.hpp"
#include "radiation/radiation.hpp"
#include "state/radiation_tables.hpp"

namespace solver {

// Number of equal pieces of a length for a piece size: the whole quotient, rounding-safe, or the
// next whole number above it; 0 for an empty length.
std::int32_t Rad_PieceCount(double length, double piece);

// Distance below which a target counts as lying in a source's plane: a tenth of the smallest
// cell, or of the piece size when pieces are smaller, so that pieces next to a common edge of
// two surfaces always count.
double Rad_PlaneMargin();

// Accumulates |A_i F_ij| into X: row = source surface, column = later target surface; for a hole
// side as source, row = target surface, column = the hole side. `margin` is the distance below
// which a target counts as lying in the source's plane. Polls `stop_requested` (when given) and
// writes the progress record at each whole percent of the sources; false when stopped.
bool Rad_ExchangeAreas(const std::vector<RadPatch>& sources, const std::vector<RadPatch>& targets, double margin,
                       RadStopPoll stop_requested, SquareMatrix& X);

// Exchange areas to view factors: F_ij = X_ij / A_i and F_ji = X_ij / A_j (areas 1..NT at [i]);
// an index whose area is not above the smallest normal double is not divided by.
void Rad_ExchangeToViewFactors(SquareMatrix& X, const std::vector<double>& area);

// Scales every row to a surface sum of 1 (rows summing to at most 0.001 are cleared), warning
// of surfaces whose sum is at most 0.5 and of a mean sum at most 0.9.
void Rad_ScaleViewFactorRows(SquareMatrix& F, std::int32_t np);

}  // namespace solver
