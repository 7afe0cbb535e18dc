// The draw list of one 2D view without its painting: the preprocessed model's objects as items
// in view coordinates, ordered back to front, and the questions the view asks of them (the
// object under a pixel, the objects a rubber band touches). The window area paints the items
// with the pens and brushes of its pass.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/model-base/transform.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/views/draw_context_2d.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller {

// Node flags the views read beyond those the tree names: wireframe display.
inline constexpr std::uint32_t kWireframeNodeFlag = 0x20000;

// One straight piece of an item's outline, view coordinates.
struct C2DEdge {
  common::TPoint3D start, end;
};

struct C2DDrawItem {
  TBox3D box;                          // view coordinates: x, y on screen, z towards the viewer
  common::CTransform transform;        // the view transform after the object's placement
  const CPreprocObj* object = nullptr;  // held by the model data
  std::int32_t geom_kind = -1;
  std::int32_t index = 0;              // the object's place in the model data
  bool no_fill = false;                // the kind draws no fill (cutouts, symmetry sides, submodels)
  std::vector<TBox3D> face_boxes;      // rectangles and boxes: their pieces, view coordinates
  // Rectangles and boxes: the outline the pieces leave (stretches two pieces share cancel), in
  // chains, each segment's start at the end of the one before where the chain runs on.
  std::vector<C2DEdge> edges;
};

class C2DDrawList {
 public:
  // Whether a property-set kind draws without fill (its colour is palette-relative).
  using NoFillKind = std::function<bool(std::int32_t props_kind)>;

  // Rebuilds from the model data unless it and its stamp are the ones of the last build;
  // answers whether it rebuilt. The view's transform is its projection.
  bool Rebuild(const CPreprocModelData* data, std::int64_t stamp, const common::CTransform& view, bool depth_sort,
               const NoFillKind& no_fill);
  void Clear();

  // The object under the pixel: 2 pixels of tolerance each way, top item first; a wireframe or
  // no-fill item counts only along its outline; then the outlines of the grid zones.
  CNodeObj* HitTest(const C2DDrawContext& context, std::int32_t px, std::int32_t py);
  // The nodes of the items meeting the pixel rectangle, top item first (an object of several
  // items once per item); nothing for a rectangle without width and height.
  void CollectObjectsInRect(const C2DDrawContext& context, const DeviceRect& rect, std::vector<CNodeObj*>& out) const;

  const std::vector<C2DDrawItem>& Items() const { return items_; }
  const TBox3D& ModelBox() const { return model_box_; }
  double ModelSize() const { return model_size_; }
  CNodeObj* HoveredNode() const { return hovered_; }

 private:
  const CPreprocModelData* built_from_ = nullptr;
  std::int64_t built_stamp_ = -1;
  common::CTransform view_;
  TBox3D model_box_;
  double model_size_ = 0;
  std::vector<C2DDrawItem> items_;
  CNodeObj* hovered_ = nullptr;
};

}  // namespace modeller
