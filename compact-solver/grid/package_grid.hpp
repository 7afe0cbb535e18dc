// The package grid: in each direction a grid line at every solid face (coordinates within
// 1e-6 m merged), every interval divided into equal cells by the direction's refinement factor.
// Built once per run; Build_Grid also stores every solid's grid-line indices.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "input/package_input.hpp"

namespace tessar {

struct PackageGrid {
  std::array<std::int32_t, 3> CellCount{};  // Nx, Ny, Nz
  std::array<std::int32_t, 3> LineCount{};  // Nx+1, Ny+1, Nz+1
  std::int64_t TotalCells = 0;
  std::array<std::vector<float>, 3> GridLine;   // per direction, index 0..N
  std::array<std::vector<float>, 3> CellWidth;  // per direction, index 0..N (entry 0 unused, 0)

  int N(int d) const { return CellCount[static_cast<std::size_t>(d)]; }
  float line(int d, int m) const { return GridLine[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)]; }
  float width(int d, int m) const { return CellWidth[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)]; }
  // Extent of the package in direction d, from the outer grid lines.
  float extent(int d) const { return line(d, N(d)) - line(d, 0); }
};

// The largest grid the program builds (its arrays take about 200 bytes a cell).
inline constexpr std::int64_t kMaxGridCells = 4'000'000;

// Coordinates closer than this (m) share one grid line.
inline constexpr float kLineTolerance = 1e-6f;

// Builds the grid for the package and refinement factors (x, y, z), shows the refinement,
// grid-size and cell-count lines and fills LoLine and HiLine of every solid.
// Fails through Internal_Error: 14 when the package has no extent in a direction, 7 when the
// grid has more than kMaxGridCells cells (after the three lines, before any allocation), 3 when the filling pass misses the count, 4 when a face has no line.
PackageGrid Build_Grid(Package& package, const std::array<float, 3>& refine);

// Lowest line index of direction d (0-based) within 1e-6 of the coordinate; error 4 if none.
std::int32_t Find_GridLine(const PackageGrid& grid, int d, float coordinate);

}  // namespace tessar
