// The solver elements as grid mode shows them in place of the model: one drawing record per
// drawable element of the pipeline's element tree, in fill order and sorted along each axis,
// the corners of each shape (box, plate, tetrahedron, pyramid, cut-corner box, prism, baffle)
// from its box, axis and orientation, and the figures a 2D view draws of them, back to front.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/grid/elements/solv_elem.hpp"
#include "modeller/views/draw_context_2d.hpp"

namespace modeller {

class CSolvElemsContainer;

class CSolvElem3DDrawContainer {
 public:
  // The node's child containers first (depth first), then its own elements; `clear` (the
  // outermost call) replaces what was held and sorts.
  void Fill(const CSolvElemsContainer* node, bool clear);
  // Holds these records, sorted.
  void Assign(std::vector<CSolvElem3DDraw> records);
  void Clear();
  const std::vector<CSolvElem3DDraw>& Records() const { return records_; }
  // Record indices ascending by the box's high end along the axis; equal ends keep fill order.
  const std::vector<std::uint32_t>& SortedAlong(int axis) const { return sorted_[static_cast<std::size_t>(axis)]; }

 private:
  std::vector<CSolvElem3DDraw> records_;
  std::vector<std::uint32_t> sorted_[3];
};

// A shape's corners in the tables' order (corner code: bit 0 x high, bit 1 y high, bit 2 z high);
// a box or plate gives its eight corners. Empty for an orientation outside its table.
std::vector<common::TPoint3D> ShapeCorners(const CSolvElem3DDraw& record);
// The shape's faces as corner loops (each outward, counter-clockwise seen from outside).
std::vector<std::vector<common::TPoint3D>> ShapeFaces(const CSolvElem3DDraw& record);
// The faces of a highlighted (sunlit) element in 3D, whatever its kind (COLORREF of 250, 159, 69).
inline constexpr std::uint32_t kHighlightedElement = 0x459FFA;

struct ElementFigure2D {
  enum Kind { kRect, kPolygon, kLine };
  Kind kind = kRect;
  DeviceRect rect;
  std::vector<std::pair<std::int32_t, std::int32_t>> points;  // device pixels
  std::int32_t props_kind = -1;
  bool outline_only = false;
};

// What a 2D view draws of the records, farthest from the viewer first: boxes, plates and cut-
// corner boxes as their rectangle; the other shapes by how many distinct pixels their corners
// make (a tetrahedron three: a triangle; a pyramid or prism four or more: the rectangle, three:
// a triangle; a baffle four: the rectangle, two: a line); other counts draw nothing.
std::vector<ElementFigure2D> ElementFigures2D(const CSolvElem3DDrawContainer& elements, const C2DDrawContext& context,
                                              const common::CTransform& view);

}  // namespace modeller
