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
  // What the item's reach is made of, as the list last built or kept it (read where its object
  // may be gone: an item an edit took out): the object's node (compared, never read through),
  // its property-set kind and the length of its flow arrow (0 for none).
  const CNodeObj* node = nullptr;
  std::int32_t props_kind = -1;
  double arrow = 0;
  // Its object's place among the objects the list was built from, and its place among the
  // object's items: the model's order, which the depth sort starts from.
  std::int32_t source = 0;
  std::int32_t piece = 0;
};

class C2DDrawList {
 public:
  // Whether a property-set kind draws without fill (its colour is palette-relative).
  using NoFillKind = std::function<bool(std::int32_t props_kind)>;

  // Brings the items in line with the model data unless it and its stamp are the ones of the
  // last build; answers whether anything was done. The view's transform is its projection. An
  // object drawn as before (the same node, placement, kinds and pieces) keeps its items; only the
  // others' are made again, and the order comes out as a whole build's.
  bool Rebuild(const CPreprocModelData* data, std::int64_t stamp, const common::CTransform& view, bool depth_sort,
               const NoFillKind& no_fill);
  // Lets go of the model data: no items are offered until the next build, which compares the
  // objects with what the items were made of.
  void Park();
  void Clear();

  // The items taken out and put in since the changes were last taken: where the drawing changed.
  // `whole` when that is not known (a whole build, more changes than are kept).
  struct Changes {
    bool whole = true;
    std::vector<C2DDrawItem> removed;  // their objects may be gone: only their own fields are read
    std::vector<C2DDrawItem> added;
  };
  Changes TakeChanges();
  // The items made (not kept) by the builds so far: what a build cost.
  std::int64_t ItemsMade() const { return items_made_; }

  // The object under the pixel: 2 pixels of tolerance each way, top item first; a wireframe or
  // no-fill item counts only along its outline; then the outlines of the grid zones.
  CNodeObj* HitTest(const C2DDrawContext& context, std::int32_t px, std::int32_t py);
  // The nodes of the items meeting the pixel rectangle, top item first (an object of several
  // items once per item); nothing for a rectangle without width and height.
  void CollectObjectsInRect(const C2DDrawContext& context, const DeviceRect& rect, std::vector<CNodeObj*>& out) const;

  const std::vector<C2DDrawItem>& Items() const { return parked_ ? none_ : items_; }
  const TBox3D& ModelBox() const { return model_box_; }
  double ModelSize() const { return model_size_; }
  CNodeObj* HoveredNode() const { return hovered_; }

 private:
  // What one object's items were made of, to tell at the next build whether they still hold.
  struct Source {
    const CNodeObj* node = nullptr;  // compared, never read through
    common::CTransform transform;
    TBox3D box;
    std::int32_t geom_kind = -1, props_kind = -1;
    bool no_fill = false;
    double arrow = 0;
    common::TSplitBox split;
    std::int32_t items = 0;
  };
  static Source SourceOf(const CPreprocObj& o, bool no_fill);
  static bool DrawsAsBefore(const Source& s, const CPreprocObj& o, bool no_fill);
  // Appends the object's items in the model's order.
  void MakeItems(const CPreprocObj& o, std::int32_t source, bool no_fill, std::vector<C2DDrawItem>& out);
  void Update(const CPreprocModelData& data, const NoFillKind& no_fill);
  void NoteChanges(std::vector<C2DDrawItem>&& removed, const std::vector<C2DDrawItem>& added);

  const CPreprocModelData* built_from_ = nullptr;
  std::int64_t built_stamp_ = -1;
  common::CTransform view_;
  TBox3D model_box_;
  double model_size_ = 0;
  std::vector<C2DDrawItem> items_;
  const std::vector<C2DDrawItem> none_{};  // what a parked list offers
  bool parked_ = false;
  bool depth_sort_ = true;
  std::vector<Source> sources_;  // one per object of the last build, in the model's order
  Changes changes_;
  std::int64_t items_made_ = 0;
  CNodeObj* hovered_ = nullptr;
};

}  // namespace modeller
