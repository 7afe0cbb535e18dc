// What the views draw of objects that bring their own geometry: the triangles and edges of a
// group that renders its child (a blower's housing, an imported body), and the tracks and
// copper areas of a layered board's drawn layers on its board solid. Both come placed by a
// transform (the 3D view's model placement, or a 2D item's view transform), so each view only
// fills and strokes them. The board layers live in a layer above: it registers the lookup.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {

class CNodeObj;
class CPreprocObj;

struct PlacedTriangle {
  std::array<common::TPoint3D, 3> v;
  common::TPoint3D normal;  // turned with the placement, not normalised
};

struct RenderedShapes {
  std::vector<PlacedTriangle> faces;
  std::vector<std::array<common::TPoint3D, 2>> edges;  // the feature edges only
};

// Of an object of arbitrary geometry whose parent group renders it; false (nothing) otherwise.
bool CollectRenderedShapes(const CPreprocObj& object, const common::CTransform& placement, RenderedShapes& out);

// One entity of a drawn layer in the board's own frame (x, y in metres from its corner).
struct BoardLayerShape {
  enum Kind : std::int32_t { kTrack = 0, kLine = 1, kArea = 2 };
  Kind kind = kTrack;
  std::vector<double> points;            // x, y pairs: a track's four corners, a line's two ends
  std::vector<std::int32_t> contours;    // an area's points per contour, outline first
  std::vector<std::uint32_t> triangles;  // an area's point indices, three a triangle
};

// The entities of the shown drawn layers of the board whose board solid `component` is; false
// when it is none or its board has no drawn layer.
using BoardLayerShapesLookup = std::function<bool(const CNodeObj* component, std::vector<BoardLayerShape>& out)>;
void SetBoardLayerShapesLookup(BoardLayerShapesLookup lookup);
bool FindBoardLayerShapes(const CNodeObj* component, std::vector<BoardLayerShape>& out);

struct PlacedLayerShape {
  BoardLayerShape::Kind kind = BoardLayerShape::kTrack;
  std::vector<common::TPoint3D> points;
  std::vector<std::int32_t> contours;    // as the entity's; one contour for a track or line
  std::vector<std::uint32_t> triangles;  // a track's two, an area's own (indices checked)
};

// The board layers of an object's board solid, on its top face (z = its thickness), each point
// held within the solid's length and width, then placed; false when the object has none.
bool CollectBoardLayerShapes(const CPreprocObj& object, const common::CTransform& placement,
                             std::vector<PlacedLayerShape>& out);

// The listed vias of a board in the mode that draws them (x, y of the centre and the diameter,
// in the board's frame), for the components of its board group; false for any other component.
struct BoardVia {
  double x = 0.0, y = 0.0, diameter = 0.0;
};
using BoardViasLookup = std::function<bool(const CNodeObj* component, std::vector<BoardVia>& out)>;
void SetBoardViasLookup(BoardViasLookup lookup);

// Each via's square on the board solid's top face, held within its length and width, placed:
// the 2D views draw the ellipse inside it. False when the object shows no vias.
bool CollectBoardViaSquares(const CPreprocObj& object, const common::CTransform& placement,
                            std::vector<common::TBox3D>& out);

}  // namespace modeller
