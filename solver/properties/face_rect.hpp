// Walks over the faces of a face element's rectangle in the current block: for each face its
// two tangential indices (cyclic order: x faces j, k; y faces k, i; z faces i, j) and its area
// (the product of the two tangential cell widths).
#pragma once

#include "elements/element_lists.hpp"
#include "marking/block_axes.hpp"

namespace solver {

inline int Face_Axis(const FaceElem& fe) { return fe.orient < 0 ? -fe.orient : fe.orient; }

// Calls visit(a, b, area) for every face of fe.
template <class Visit>
void For_FaceRect(const FaceElem& fe, Visit&& visit) {
  const int axis = Face_Axis(fe);
  const std::int32_t ib = grid().CurBlock;
  const auto& wa = Widths_Along(ib, axis % 3 + 1);
  const auto& wb = Widths_Along(ib, (axis + 1) % 3 + 1);
  for (int b = fe.bMin; b <= fe.bMax; ++b)
    for (int a = fe.aMin; a <= fe.aMax; ++a) visit(a, b, wa[a] * wb[b]);
}

// The face velocity array of an axis (1 u, 2 v, 3 w).
inline DoubleArray Velocity_Along(int axis) {
  return axis == 1 ? DoubleArray::u : axis == 2 ? DoubleArray::v : DoubleArray::w;
}

}  // namespace solver
