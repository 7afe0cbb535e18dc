// The outline of a self-drawn unit as triangles and edges: a box, or a prism along x over a side
// profile (y, z). Triangles: the x = 0 end, the x = width end, then two per side face in the
// order given; edges: the profile at both ends, then one along x at every profile point.
#pragma once

#include <array>
#include <vector>

#include "modeller/grid/elements/body_roles.hpp"

namespace modeller {

struct PrismShape {
  bool box = false;
  double boxSize[3] = {0, 0, 0};
  double width = 0;
  std::vector<std::array<double, 2>> profile;  // (y, z), a simple polygon
  std::vector<int> sideOrder;                  // profile edge k joins points k and k + 1
  bool centreFan = false;                      // ends as a fan about the centre (convex profiles)

  int EndTriangleCount() const;
  int TriangleCount() const;
  int EdgeCount() const;
  // An index outside the counts leaves `out` as it was.
  void Triangle(int index, RenderTriangle& out) const;
  void Edge(int index, RenderEdge& out) const;

 private:
  // The end's triangles as triples of profile indices (-1: the centre).
  std::vector<std::array<int, 3>> EndTriangles() const;
};

}  // namespace modeller
