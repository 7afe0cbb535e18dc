#include "common/model-base/box_ring.hpp"

namespace common {

void BoxRingAppend(TBoxRing& ring, const TBox3D& box, std::uint32_t flags) { ring.nodes.push_back({box, flags}); }

int BoxRingCount(const TBoxRing& ring) { return static_cast<int>(ring.nodes.size()); }

void FreeBoxRing(TBoxRing& ring) { ring.nodes.clear(); }

double BoxRingSumVolumes(const TBoxRing& ring) {
  double sum = 0;
  for (const TBoxNode& n : ring) {
    const TPoint3D s = n.box.GetSize();
    sum += s.x * s.y * s.z;
  }
  return sum;
}

double BoxRingSumFaceAreas(const TBoxRing& ring, int i, int j) {
  double sum = 0;
  for (const TBoxNode& n : ring) sum += (n.box.max(i) - n.box.min(i)) * (n.box.max(j) - n.box.min(j));
  return sum;
}

void MarkBoxRingFaces(const TBoxRing& ring, std::uint32_t mask, int side, const BoxFacePainter& painter) {
  for (const TBoxNode& n : ring) painter(n, mask & n.flags, side);
}

// Cuts the pieces of A outside B off, side by side (xmin, xmax, ymin, ymax, zmin, zmax): B grown
// by tol decides whether a side is cut, B's own faces are where it is cut.
int TBox3D::SubtractBox(std::uint32_t flags, const TBox3D& b, TBoxRing& outside, TBoxRing& middle, double tol,
                        bool force) const {
  using namespace box_flags;
  const TBox3D& a = *this;
  if (!force && !a.IntersectsTol(b, tol)) {
    BoxRingAppend(outside, a, flags);
    return 1;
  }
  TBox3D r = a;
  std::uint32_t o = flags;
  std::uint32_t cut_sides = 0;
  int pieces = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const int lo_face = 2 * axis, hi_face = 2 * axis + 1;
    if (b.min(axis) - tol > a.min(axis)) {
      TBox3D piece = r;
      for (int later = axis; later < 3; ++later) piece.min(later) = a.min(later), piece.max(later) = a.max(later);
      piece.max(axis) = b.min(axis);
      BoxRingAppend(outside, piece, o & ~kFaceWithEdges[hi_face]);
      r.min(axis) = b.min(axis);
      o &= ~kFaceWithEdges[lo_face];
      cut_sides |= 1u << lo_face;
      ++pieces;
    }
    if (b.max(axis) + tol < a.max(axis)) {
      TBox3D piece = r;
      for (int later = axis; later < 3; ++later) piece.min(later) = a.min(later), piece.max(later) = a.max(later);
      piece.min(axis) = b.max(axis);
      BoxRingAppend(outside, piece, o & ~kFaceWithEdges[lo_face]);
      r.max(axis) = b.max(axis);
      o &= ~kFaceWithEdges[hi_face];
      cut_sides |= 1u << hi_face;
      ++pieces;
    }
  }
  if (pieces == 0) return 0;
  std::uint32_t v = cut_sides;
  if (flags & kMiddlePiece) {
    // A middle piece cut again keeps only the faces that still lie on the cutting box's surface.
    v = o & kFaceBits;
    for (int axis = 0; axis < 3; ++axis) {
      if (b.min(axis) + tol < r.min(axis)) v &= ~(1u << (2 * axis));
      if (r.max(axis) < b.max(axis) - tol) v &= ~(1u << (2 * axis + 1));
    }
  }
  BoxRingAppend(middle, r, v | kMiddlePiece);
  return pieces;
}

}  // namespace common
