// Split boxes: a box cut into pieces where other objects touch or cross it, with the outline
// edges the views draw (edges shared by neighbouring pieces cancel out).
#pragma once

#include <array>
#include <vector>

#include "common/model-base/box_ring.hpp"

namespace common {

struct TBoxEdge {
  int axis = 0;
  TPoint3D start, end;
  bool keep = true;
};

class TSplitBox {
 public:
  // The box becomes a single piece carrying every face and edge.
  void SetBox(const TBox3D& box);
  const TBox3D& Box() const { return box_; }
  const TBoxRing& Pieces() const { return pieces_; }
  const std::vector<TBoxEdge>& Edges() const { return edges_; }

  // Appends the pieces of `piece` outside `cut` (the part inside is dropped). Unless forced,
  // a piece that does not touch `cut` face to face is appended whole. Answers the count.
  static int SplitPieceByBox(const TBox3D& piece, const TBox3D& cut, TBoxRing& out, double tol, bool force);
  // The same against a flat cutting face, in the axis order the face's flatness chooses; a
  // cutting box flat along no axis, or not in contact, leaves the piece whole.
  static int SplitPieceByFace(const TBox3D& piece, const TBox3D& face, TBoxRing& out, double tol);

  // Cut every piece by every piece of `other` (boxes touching face to face, or faces in
  // contact); the bounding box follows the remaining pieces.
  void SplitPiecesAtContacts(const TSplitBox& other, double tol);
  void SplitPiecesAtOverlaps(const TSplitBox& other, double tol);

  bool TouchesPiece(const TBox3D& box, double tol) const;
  bool TouchesAnyPieceOf(const TSplitBox& other, double tol) const;
  bool PiecesTouch(const TSplitBox& other, double tol) const;

  // Rebuilds the edge list from the flagged edges of the pieces, x edges first, then y, then z.
  void BuildOutlineEdges();

 private:
  template <class Split>
  void SplitPiecesBy(const TSplitBox& other, Split split);

  TBox3D box_;
  TBoxRing pieces_;
  std::vector<TBoxEdge> edges_;
};

}  // namespace common
