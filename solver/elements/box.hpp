// Axis-aligned boxes of the compact thermal models: construction, extent and overlap measures.
#pragma once

#include <cstdint>

namespace solver {

struct Box {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
};

void Make_Box(Box& box, double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);
// The box of cell (i, j, k) of block ib from the block's face coordinates.
void Cell_Box(Box& box, std::int32_t ib, std::int32_t i, std::int32_t j, std::int32_t k);
// Extent along d: 1 x, 2 y, any other value z.
double Box_Size(const Box& box, std::int32_t d);
// Volume of the intersection; boxes that only touch do not overlap.
double Box_Overlap(const Box& a, const Box& b);
// Cross-section of the intersection seen along d, when the plane coordinate_d = v cuts it
// (plane test inclusive at both ends); 0 otherwise.
double Box_OverlapArea(const Box& a, const Box& b, std::int32_t d, double v);

}  // namespace solver
