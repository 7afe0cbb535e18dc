// A section cell's own value from the node values of its piece. The solver keeps its values per
// cell (the velocity per face) and writes each interior node as the mean of the cells around it,
// but a node on the domain's boundary carries the boundary's value instead (a wall's velocity is
// zero): a mean of corners there would blend the wall into the cell beside it, and the cells along
// every wall would carry too little.
#pragma once

#include <array>
#include <vector>

namespace viewer {

// Nodes and weights along one axis whose weighted node values give one cell's value: the mean of
// its two corner nodes, or, for a cell with a corner on the boundary, the linear extrapolation to
// its centre from the first two nodes off it.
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

// The cells' own values of a field that the solver keeps on the cell faces the plane lies on (the
// velocity along the normal) and writes at every node off the walls as the plain mean of the four
// faces around it: along each line of nodes the cells follow from the nodes one by one, started
// from both ends of each stretch between walls and averaged, so that they give back the nodes
// they came from and their sum is the flow the solver carried (exactly over an even number of
// cells, whatever the ends' estimates). A node is a wall where it is zero (the solver stills
// every node on a wall or a solid), at the piece's edges and where `stop` is set (nu x nv, u
// fastest). The ends of a stretch are extrapolated from its first two nodes, as CellStencilAlong
// does. The result is (nu - 1) x (nv - 1), u fastest; NaN where the nodes give no value.
std::vector<double> CellsOfFaceMeans(const std::vector<double>& nodes, int nu, int nv, const std::vector<double>& u,
                                     const std::vector<double>& v, const std::vector<unsigned char>& stop);

}  // namespace viewer
