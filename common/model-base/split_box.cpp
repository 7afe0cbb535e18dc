#include "common/model-base/split_box.hpp"

#include <cmath>

namespace common {

namespace {

constexpr double kEdgeTol = 1e-6;

// Cuts along the axes in `order`: `cut` grown by tol decides, its faces cut, every new piece
// carries all faces and edges. The pieces of a later axis span the remaining range of the
// earlier axes and the piece's whole range along the others. Once the remaining range of the
// first or second axis is empty (and the piece is not flat along it) nothing is left to cut.
int CutAlongAxes(const TBox3D& p, const TBox3D& cut, const std::array<int, 3>& order, TBoxRing& out, double tol) {
  TBox3D r = p;
  int pieces = 0;
  for (int step = 0; step < 3; ++step) {
    const int axis = order[step];
    auto piece_base = [&] {
      TBox3D piece = r;
      for (int later = step; later < 3; ++later) {
        piece.min(order[later]) = p.min(order[later]);
        piece.max(order[later]) = p.max(order[later]);
      }
      return piece;
    };
    if (cut.min(axis) - tol > p.min(axis)) {
      TBox3D piece = piece_base();
      piece.max(axis) = cut.min(axis);
      BoxRingAppend(out, piece, box_flags::kAllFacesAndEdges);
      r.min(axis) = cut.min(axis);
      ++pieces;
    }
    if (cut.max(axis) + tol < p.max(axis)) {
      TBox3D piece = piece_base();
      piece.min(axis) = cut.max(axis);
      BoxRingAppend(out, piece, box_flags::kAllFacesAndEdges);
      r.max(axis) = cut.max(axis);
      ++pieces;
    }
    if (step < 2 && !(r.min(axis) < r.max(axis)) && p.max(axis) - p.min(axis) > 0) break;
  }
  return pieces;
}

TBox3D BoundsOf(const TBoxRing& ring) {
  TBox3D b = ring.nodes.front().box;
  for (const TBoxNode& n : ring) b.Include(n.box);
  return b;
}

struct EdgeDef {
  int axis, c0, c1, bit;
};
// Corners: bit 0 of the number picks xmax, bit 1 ymax, bit 2 zmax.
constexpr EdgeDef kEdges[12] = {{0, 0, 1, 8},  {0, 2, 3, 9},  {0, 4, 5, 11}, {0, 6, 7, 10},
                                {1, 0, 2, 12}, {1, 1, 3, 15}, {1, 4, 6, 13}, {1, 5, 7, 14},
                                {2, 0, 4, 16}, {2, 1, 5, 17}, {2, 2, 6, 19}, {2, 3, 7, 18}};
// Edges a piece flat along an axis leaves out (they coincide with the opposite ones).
constexpr bool kSkipWhenFlat[3][12] = {{1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1},
                                       {0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1},
                                       {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1}};
constexpr int kOtherAxes[3][2] = {{1, 2}, {2, 0}, {0, 1}};

TPoint3D Corner(const TBox3D& b, int c) {
  return {c & 1 ? b.xmax : b.xmin, c & 2 ? b.ymax : b.ymin, c & 4 ? b.zmax : b.zmin};
}

// Shared stretches of collinear edges cancel: equal edges vanish, a covered edge vanishes
// and the covering one keeps what sticks out on either side.
void CancelSharedStretches(std::vector<TBoxEdge>& list, int k) {
  const int u = kOtherAxes[k][0], v = kOtherAxes[k][1];
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      TBoxEdge& e = list[i];
      TBoxEdge& f = list[j];
      if (!e.keep || !f.keep) continue;
      if (std::fabs(e.start[u] - f.start[u]) > kEdgeTol || std::fabs(e.start[v] - f.start[v]) > kEdgeTol) continue;
      if (!(e.end[k] - f.start[k] > kEdgeTol && f.end[k] - e.start[k] > kEdgeTol)) continue;
      if (std::fabs(e.start[k] - f.start[k]) <= kEdgeTol && std::fabs(e.end[k] - f.end[k]) <= kEdgeTol) {
        e.keep = f.keep = false;
        continue;
      }
      TBoxEdge* outer = nullptr;
      TBoxEdge* inner = nullptr;
      if (e.start[k] <= f.start[k] && e.end[k] >= f.end[k]) outer = &e, inner = &f;
      else if (f.start[k] <= e.start[k] && f.end[k] >= e.end[k]) outer = &f, inner = &e;
      if (!outer) continue;  // a partial overlap stays as it is
      inner->keep = false;
      if (std::fabs(outer->start[k] - inner->start[k]) <= kEdgeTol) {
        outer->start[k] = inner->end[k];
      } else {
        const bool ends_differ = std::fabs(outer->end[k] - inner->end[k]) > kEdgeTol;
        TBoxEdge rest = *outer;
        rest.start[k] = inner->end[k];
        outer->end[k] = inner->start[k];
        if (ends_differ) list.push_back(rest);  // e and f are not used past this point
      }
    }
  }
}

}  // namespace

void TSplitBox::SetBox(const TBox3D& box) {
  box_ = box;
  FreeBoxRing(pieces_);
  BoxRingAppend(pieces_, box, box_flags::kAllFacesAndEdges);
}

int TSplitBox::SplitPieceByBox(const TBox3D& piece, const TBox3D& cut, TBoxRing& out, double tol, bool force) {
  if (!force && !BoxesTouchFaceToFace(piece, cut, tol)) {
    BoxRingAppend(out, piece, box_flags::kAllFacesAndEdges);
    return 1;
  }
  return CutAlongAxes(piece, cut, {0, 1, 2}, out, tol);
}

int TSplitBox::SplitPieceByFace(const TBox3D& piece, const TBox3D& face, TBoxRing& out, double tol) {
  std::array<int, 3> order{};
  if (face.zmin == face.zmax) order = {0, 1, 2};
  else if (face.ymin == face.ymax) order = {0, 2, 1};
  else if (face.xmin == face.xmax) order = {1, 2, 0};
  if (!BoxesContact(piece, face, tol) || order[0] == order[1]) {
    BoxRingAppend(out, piece, box_flags::kAllFacesAndEdges);
    return 1;
  }
  return CutAlongAxes(piece, face, order, out, tol);
}

template <class Split>
void TSplitBox::SplitPiecesBy(const TSplitBox& other, Split split) {
  for (const TBoxNode& cutter : other.pieces_) {
    TBoxRing next;
    for (const TBoxNode& piece : pieces_) split(piece.box, cutter.box, next);
    pieces_ = std::move(next);
    if (!pieces_.empty()) box_ = BoundsOf(pieces_);
  }
}

void TSplitBox::SplitPiecesAtContacts(const TSplitBox& other, double tol) {
  if (pieces_.empty() || !BoxesTouchFaceToFace(box_, other.box_, tol)) return;
  // Works on a copy of the cutters: `other` may be this split box itself.
  const TSplitBox cutters = other;
  SplitPiecesBy(cutters, [tol](const TBox3D& p, const TBox3D& n, TBoxRing& out) {
    SplitPieceByBox(p, n, out, tol, false);
  });
}

void TSplitBox::SplitPiecesAtOverlaps(const TSplitBox& other, double tol) {
  if (pieces_.empty() || !BoxesContact(box_, other.box_, tol)) return;
  const TSplitBox cutters = other;
  SplitPiecesBy(cutters,
                [tol](const TBox3D& p, const TBox3D& n, TBoxRing& out) { SplitPieceByFace(p, n, out, tol); });
}

bool TSplitBox::TouchesPiece(const TBox3D& box, double tol) const {
  if (pieces_.empty() || !BoxesTouchFaceToFace(box_, box, tol)) return false;
  for (const TBoxNode& n : pieces_)
    if (BoxesTouchFaceToFace(n.box, box, tol)) return true;
  return false;
}

bool TSplitBox::TouchesAnyPieceOf(const TSplitBox& other, double tol) const {
  if (pieces_.empty() || other.pieces_.empty() || !BoxesTouchFaceToFace(box_, other.box_, tol)) return false;
  for (const TBoxNode& n : other.pieces_)
    if (TouchesPiece(n.box, tol)) return true;
  return false;
}

bool TSplitBox::PiecesTouch(const TSplitBox& other, double tol) const {
  if (pieces_.empty() || other.pieces_.empty() || !BoxesContact(box_, other.box_, tol)) return false;
  for (const TBoxNode& n : other.pieces_) {
    if (!BoxesContact(box_, n.box, tol)) continue;
    for (const TBoxNode& p : pieces_)
      if (BoxesContact(p.box, n.box, tol)) return true;
  }
  return false;
}

void TSplitBox::BuildOutlineEdges() {
  edges_.clear();
  std::vector<TBoxEdge> lists[3];
  for (const TBoxNode& n : pieces_) {
    const TPoint3D size = n.box.GetSize();
    for (int j = 0; j < 12; ++j) {
      const EdgeDef& d = kEdges[j];
      if (!(n.flags & (1u << d.bit)) || !(size[d.axis] > kEdgeTol)) continue;
      bool skipped = false;
      for (int flat = 0; flat < 3; ++flat)
        if (flat != d.axis && size[flat] <= kEdgeTol && kSkipWhenFlat[flat][j]) skipped = true;
      if (!skipped) lists[d.axis].push_back({d.axis, Corner(n.box, d.c0), Corner(n.box, d.c1), true});
    }
  }
  for (int k = 0; k < 3; ++k) {
    CancelSharedStretches(lists[k], k);
    for (const TBoxEdge& e : lists[k])
      if (e.keep) edges_.push_back(e);
  }
}

}  // namespace common
