// The radiation surfaces (RADSRF face elements) and inner holes of model 2: their numbering,
// their rectangles in model coordinates and the cell faces that carry them.
//   Surfaces are numbered 1..NP block after block, by element index within a block; the hole
//   with number g (block after block, by element index) owns NP + 2g - 1 for its side facing
//   -axis and NP + 2g for its side facing +axis.
#pragma once

#include <cstdint>
#include <vector>

#include "elements/element_lists.hpp"

namespace solver {

// An axis-aligned rectangle on a plane normal to `axis` (0 x, 1 y, 2 z), facing `sign`.
struct RadRect {
  int axis = 0;
  int sign = 1;
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};  // lo[axis] == hi[axis] == the plane coordinate
  double patch = 0.0;                           // piece size
  double plane() const { return lo[axis]; }
  int first() const { return (axis + 1) % 3; }   // in-plane axes in cyclic order
  int second() const { return (axis + 2) % 3; }
  double length(int a) const { return hi[a] - lo[a]; }
  double area() const { return length(first()) * length(second()); }
};

// A radiation surface or one side of a hole.
struct RadPatch {
  RadRect rect;
  std::int32_t kind = 0;   // kFaceRadsrf or kFaceHole
  std::int32_t ib = 0, entry = 0, elem = 0;
  std::int32_t index = 0;  // global index (surface number, or the hole side's index)
};

// Global number of radiation surface `elem` of block ib.
std::int32_t Rad_SurfaceNumber(std::int32_t ib, std::int32_t elem);
// Index of the side of hole `elem` of block ib that faces `sign` (-1 or +1).
std::int32_t Rad_HoleSide(std::int32_t ib, std::int32_t elem, int sign);
// The rectangle of face-list entry f of block ib (piece size by where its plane lies).
RadRect Rad_Rectangle(const FaceElem& f, std::int32_t ib);
// Whether block ib takes part in the solution (a passive block does not).
bool Rad_BlockActive(std::int32_t ib);

// Sources of the view factors in their order: per active block, per face-list entry, a
// radiation surface once, an inner hole twice (side facing against its orientation first).
std::vector<RadPatch> Rad_Sources();
// Targets: every radiation surface of the active blocks, in numbering order.
std::vector<RadPatch> Rad_Targets();

// Stops the run, naming it, when a radiation surface lies in a passive block (its surface
// number would not match the matrix rows).
void Rad_CheckPassiveBlocks();

// The cell faces of a radiation surface of the current block, first range outer: the fluid cell
// (i, j, k) with its wall-entry face s, the face (fi, fj, fk) in the face array of the normal
// direction, and the face area.
struct RadCellFace {
  int i, j, k, s;
  int fi, fj, fk;
  double area;
};
template <typename Visit>
void For_SurfaceFaces(const FaceElem& f, std::int32_t ib, Visit&& visit);

}  // namespace solver

#include "radiation/rad_surfaces_impl.hpp"
