// A section cell's own value from the node values of its piece. The solver keeps its values per
// cell and writes each interior node as the mean of the cells around it, but a node on the domain's
// boundary carries the boundary's value instead (a wall's velocity is zero): a mean of corners
// there would blend the wall into the cell beside it, and the cells along every wall would carry
// too little. So along each plane axis a cell is the mean of its two corner nodes, and a cell with
// a corner on the boundary is extrapolated linearly to its centre from the first two nodes off it.
#pragma once

#include <array>
#include <vector>

namespace viewer {

// Nodes and weights along one axis whose weighted node values give one cell's value.
struct CellStencil {
  std::array<int, 2> node{};
  std::array<double, 2> weight{};
};

// Cell `cell` of the axis with node coordinates `x`; `boundary_low` / `boundary_high` say whether
// the first / last node lies on the domain's boundary.
CellStencil CellStencilAlong(const std::vector<double>& x, int cell, bool boundary_low, bool boundary_high);

// A cell's value from a node grid nu wide (u fastest) and the cell's stencils along u and v; NaN
// when a node it needs holds no number.
double CellOwnValue(const std::vector<double>& values, int nu, const CellStencil& su, const CellStencil& sv);

}  // namespace viewer
