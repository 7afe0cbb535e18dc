#include "modeller/objects/boards/layer_drawing.hpp"

#include <cmath>

#include "modeller/objects/boards/layer_entities.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

namespace {

// Below this a track has no width to fill: it is drawn as its centre line.
constexpr double kNoArea = 2.220446049250313e-16;

BoardLayerShape ShapeOf(const CNewPcbLayerEntity& entity) {
  BoardLayerShape shape;
  if (const auto* track = dynamic_cast<const CNewPcbLayerEntity_Line*>(&entity)) {
    if (track->area > kNoArea && track->Length() > 0) {
      shape.kind = BoardLayerShape::kTrack;
      shape.points.resize(8);
      track->GetCorners(shape.points.data());
    } else {
      shape.kind = BoardLayerShape::kLine;
      shape.points = {track->x1, track->y1, track->x2, track->y2};
    }
  } else if (const auto* area = dynamic_cast<const CNewPcbLayerEntity_Polygon*>(&entity)) {
    shape.kind = BoardLayerShape::kArea;
    shape.points = area->points;
    shape.contours = area->contours;
    shape.triangles = area->triangles;
  }
  return shape;
}

}  // namespace

bool BoardLayerShapesOf(const CNodeObj* component, std::vector<BoardLayerShape>& out) {
  out.clear();
  const CNewPcbBoardGrp* group = FindEnclosingBoardGroup(component);
  if (group == nullptr || !group->HasDrawnLayers()) return false;
  const CNewPcbObj* board = group->Board();
  for (std::int32_t i = 0; i < board->GetLayerCount(); ++i) {
    const CNewPcbLayer* layer = board->GetLayer(i);
    if (layer->drawn == 0 || layer->shown == 0) continue;
    for (const auto& entity : layer->entities)
      if (entity != nullptr) {
        BoardLayerShape shape = ShapeOf(*entity);
        if (!shape.points.empty()) out.push_back(std::move(shape));
      }
  }
  return true;
}

bool BoardViasOf(const CNodeObj* component, std::vector<BoardVia>& out) {
  out.clear();
  const CNewPcbBoardGrp* group = FindEnclosingBoardGroup(component);
  if (group == nullptr || group->mode != CNewPcbBoardGrp::kImportedVias) return false;
  for (const ImportedVia& via : group->importedVias) out.push_back({via.x, via.y, via.diameter});
  return true;
}

}  // namespace modeller
