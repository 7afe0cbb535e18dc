// Cell-to-cell links of the zonal interfaces and their per-iteration exchange: overlap links
// (list 0), cell links and face links with interpolation stencils (lists 1 and 2), built once
// by Build_ZonalCells; Zonal_Exchange and Zonal_ExchangeFaces refresh the current block's
// footprint and ghost cells from its neighbours every iteration.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

void Build_ZonalCells();
void Build_OverlapLinks();
void Build_ZonalLinks();

void Zonal_Exchange();
void Zonal_ExchangeFaces();

// Trilinear interpolation of the double-pool array at position pos of block nb over the
// stencil box (i1, i2, j1, j2, k1, k2) at point; a collapsed pair does not interpolate along
// its axis. The velocity arrays u, v, w interpolate between their face planes along their own
// axis, every other array between cell centres. A point outside the stencil prints a warning
// and takes the extrapolated value.
double Interp_Field(std::int32_t nb, std::int64_t pos, const std::array<std::int32_t, 6>& box,
                    const std::array<double, 3>& point);

}  // namespace solver
