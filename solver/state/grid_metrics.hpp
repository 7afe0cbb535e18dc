// Grid metrics that every kernel uses: AllocateMetrics sizes the per-block face coordinates,
// centres, widths, spacings and inverses of grid().metrics (filled by the grid reader), plus
// the second-order boundary coefficients and the side marks of nested blocks kept here;
// Calc_CellStats derives the smallest and mean cell widths of the model.
#pragma once

#include <cstdint>

#include "state/store_array.hpp"

namespace solver {

struct MetricsExtra {
  // Second-order boundary coefficients, (0..NX, 0..1, ib) (NY, NZ for y, z); 0 unless "bDerv3".
  StoreArray<double, 3> C2X1, C2X2, C2X3, C2Y1, C2Y2, C2Y3, C2Z1, C2Z2, C2Z3;
  // Side marks of nested blocks, (side 1..6, ib): 1 low x, 2 high x, 3 low y, 4 high y, 5 low z, 6 high z.
  StoreArray<std::int32_t, 2> SideOffGrid;
  StoreArray<Logical, 2> SideOnGrid;
};

struct CellStats {
  double dXmin = 0, dYmin = 0, dZmin = 0;  // smallest widths per axis over all cells 1..N of all blocks
  double dMin = 0;                         // smallest cell width of the model
  double dMean = 0;                        // mean cell width of the model
  // The model's bounding box over the faces 0..N of all blocks, and its mean side (over the
  // same axes as dMin).
  double xMinModel = 0, xMaxModel = 0, yMinModel = 0, yMaxModel = 0, zMinModel = 0, zMaxModel = 0;
  double meanSide = 0;
};

MetricsExtra& metrics_extra();
CellStats& cell_stats();

// Sizes and zeroes the metric arrays of every block with the largest block sizes (NX = largest
// Ni + 1, ...): face coordinates -1..NX, the others 0..NX; ends with Error_Stop(42) on failure.
void AllocateMetrics();
// For the grid reader, once block ib's face coordinates x(0..Ni), y(0..Nj), z(0..Nk) are stored:
// the ghost faces x(-1) = 2x(0) - x(1) and x(Ni+1) = 2x(Ni) - x(Ni-1), cell centres and widths
// (0..Ni+1), centre spacings (0..Ni) and their inverses (an inverse stays 0 where its width is
// not above the smallest normal double); likewise along y and z.
void Fill_BlockMetrics(std::int32_t ib);
// Per-axis minima over the cells of all blocks; per-axis means as the total width over the total
// cell count of all blocks; dMin and dMean over x and z, and y too when any block has Nj > 1.
void Calc_CellStats();
// The start-up step after the grid is read: Calc_CellStats and the model's bounding box.
void Calc_ModelBox();

}  // namespace solver
