// The faces of the round and slanted solids that can show a texture, in the object's own frame
// (size sx, sy, sz), each part with the box face whose look it takes: an elliptic cylinder (or
// a planar disk, a thin one about z = 0) as its two caps (faces 5 and 4) and its side, which
// takes the top's look with the distance round the rim (cumulative chords of 32 segments) as
// one texture coordinate and the height as the other; a right triangular prism as its two ends
// (faces 0 and 1), its face y = 0 (2) and its top and slanted faces (both 4).
#pragma once

#include <cstdint>
#include <vector>

#include "common/model-base/box_ring.hpp"
#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {

struct ShapeFaceVertex {
  common::TPoint3D p, n;
  double around = 0;  // a side's distance round the rim from angle 0
};

struct ShapeFacePart {
  int face = 0;       // the box face whose look the part takes
  bool side = false;  // a cylinder's side: coordinates round the rim and up
  double rim = 0;     // the side's whole distance round
  std::vector<ShapeFaceVertex> triangles;  // three a triangle, counter-clockwise from outside
};

// Empty for other geometries.
std::vector<ShapeFacePart> ShapeFaceParts(std::int32_t geometry, const double size[3]);

// Where cut-outs split a cylinder or a prism (their pieces, boxes in the container's frame), it
// is drawn as whole slabs over the pieces' ranges along its axis (a cylinder's local z, a
// prism's local x), each with its own caps or ends: `placement` moved to the slab's start and
// `size` with the slab's length. Ranges that overlap or touch are one slab; nothing is left
// where everything was cut away. Other shapes: one slab, the whole.
struct ShapeSlab {
  common::CTransform placement;
  double size[3] = {0, 0, 0};
};
std::vector<ShapeSlab> ShapeSlabs(std::int32_t geometry, const common::CTransform& placement, const double size[3],
                                  const common::TBoxRing& pieces);

// The thickness of a planar disk sx by sy.
double PlanarDiskThickness(double sx, double sy);

}  // namespace modeller
