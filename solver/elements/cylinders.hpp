// Local grids of the cylinders of block 1 (triangular cells of type 5): a grid fitted to the
// ellipse inscribed in the cylinder's box, its pieces as index boxes and ten node fields that
// the result writer fills. Build_Cylinders also flags the elements that make up each body.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

struct CylinderPiece {
  std::int32_t iLo = 0, iHi = 0, jLo = 0, jHi = 0, kLo = 0, kHi = 0, shape = 0;
};

struct CylinderGrid {
  std::int32_t axis = 0, elem = 0, nPieces = 0, nSeg = 0, nx = 0, ny = 0, nz = 0;
  double semiU = 0, semiV = 0, xc = 0, yc = 0, zc = 0;
  std::vector<CylinderPiece> pieces;       // index 0 = piece 1
  std::vector<double> xs, ys, zs;          // node coordinates, index 0 = node 1
  std::array<std::vector<double>, 10> fields;  // nx * ny * nz values each, x fastest
};

struct CylinderStore {
  std::int32_t NCylinders = 0;
  std::vector<CylinderGrid> CylinderGrids;  // index 0 = cylinder 1
};

CylinderStore& cylinders();

// Number of polygon segments for a cross-section of A cells: 8, 12, 16, 20 or 24.
std::int32_t Cylinder_Segments(long A);
// Builds the cylinder grids of block 1 and flags their parts; does nothing for other blocks.
void Build_Cylinders();

}  // namespace solver
