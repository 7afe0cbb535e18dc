#include "modeller/views/draw_list_2d.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

namespace {
constexpr std::uint32_t kHiddenOrInternal = node_flags::kDisabled | node_flags::kHidden | node_flags::kInternal;

bool Skipped(const CNodeObj* node) { return !node || (node->GetFlags() & kHiddenOrInternal) != 0; }

// Meeting in the screen plane only; depth is unbounded in every hit box here.
bool MeetsOnScreen(const TBox3D& a, const common::TRect2D& r) {
  return a.xmin <= r.xmax && a.xmax >= r.xmin && a.ymin <= r.ymax && a.ymax >= r.ymin;
}

// Whether the point falls on the box's outline band: inside the box, but not inside the box
// shrunk by the band's width and height.
bool OnOutline(const TBox3D& box, const common::TRect2D& hit) {
  if (!MeetsOnScreen(box, hit)) return false;
  const double w = hit.xmax - hit.xmin, h = hit.ymax - hit.ymin;
  TBox3D inner = box;
  inner.xmin += w;
  inner.xmax -= w;
  inner.ymin += h;
  inner.ymax -= h;
  return !(inner.xmin <= inner.xmax && inner.ymin <= inner.ymax && MeetsOnScreen(inner, hit));
}
constexpr double kEdgeTol = 1e-6;

bool SameEdgePoint(const common::TPoint3D& a, const common::TPoint3D& b) {
  return std::fabs(a.x - b.x) <= kEdgeTol && std::fabs(a.y - b.y) <= kEdgeTol && std::fabs(a.z - b.z) <= kEdgeTol;
}

common::TPoint3D ToView(const common::CTransform& view, const common::TPoint3D& p) {
  const double in[3] = {p.x, p.y, p.z};
  double out[3];
  view.Apply(in, out);
  return {out[0], out[1], out[2]};
}

// The split box's outline edges in view coordinates, those of no length dropped, chained: each
// chain runs from the first edge not yet placed through the edges that join its end (turned
// round as needed) until it closes or nothing joins.
std::vector<C2DEdge> ChainedOutline(const common::TSplitBox& split, const common::CTransform& view) {
  std::vector<C2DEdge> loose;
  for (const common::TBoxEdge& e : split.Edges()) {
    const C2DEdge v{ToView(view, e.start), ToView(view, e.end)};
    const common::TPoint3D d{v.end.x - v.start.x, v.end.y - v.start.y, v.end.z - v.start.z};
    if (std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) > kEdgeTol) loose.push_back(v);
  }
  std::vector<C2DEdge> chained;
  chained.reserve(loose.size());
  std::vector<bool> placed(loose.size(), false);
  for (std::size_t first = 0; first < loose.size(); ++first) {
    if (placed[first]) continue;
    placed[first] = true;
    chained.push_back(loose[first]);
    const common::TPoint3D chain_start = loose[first].start;
    for (;;) {
      const common::TPoint3D end = chained.back().end;
      if (SameEdgePoint(end, chain_start)) break;
      std::size_t next = loose.size();
      for (std::size_t k = first + 1; k < loose.size() && next == loose.size(); ++k)
        if (!placed[k] && (SameEdgePoint(loose[k].start, end) || SameEdgePoint(loose[k].end, end))) next = k;
      if (next == loose.size()) break;
      placed[next] = true;
      const C2DEdge& e = loose[next];
      chained.push_back(SameEdgePoint(e.start, end) ? e : C2DEdge{e.end, e.start});
    }
  }
  return chained;
}
}  // namespace

void C2DDrawList::Clear() {
  items_.clear();
  hovered_ = nullptr;
}

bool C2DDrawList::Rebuild(const CPreprocModelData* data, std::int64_t stamp, const common::CTransform& view,
                          bool depth_sort, const NoFillKind& no_fill) {
  if (data == built_from_ && stamp == built_stamp_ && view == view_) return false;
  built_from_ = data;
  built_stamp_ = stamp;
  view_ = view;
  Clear();
  model_box_.SetEmpty();
  model_size_ = 0;
  if (!data) return true;
  model_box_ = ToViewBox(view, data->GetModelBox());
  const common::TPoint3D s = model_box_.GetSize();
  model_size_ = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  for (const auto& o : data->Objects()) {
    C2DDrawItem item;
    item.transform = view;
    item.transform.Multiply(o->GetTransform());
    item.object = o.get();
    item.geom_kind = o->GetGeomKind();
    item.index = o->GetIndex();
    item.no_fill = no_fill && no_fill(o->GetPropsKind());
    // A fan draws its housing and blades over its whole face; a body of arbitrary shape draws
    // itself once, not per box of its approximation.
    const bool whole = o->GetPropsKind() == kPropsFAN || item.geom_kind == kGeomArbitrary;
    const bool boxed = item.geom_kind == kGeomRect || item.geom_kind == kGeomBox || item.geom_kind == kGeomFlatBox;
    if (!whole && !boxed) {
      // Other shapes are drawn from their approximation by boxes, one item per box.
      for (const auto& piece : o->GetSplitBox().Pieces()) {
        C2DDrawItem part = item;
        part.box = ToViewBox(view, piece.box);
        items_.push_back(std::move(part));
      }
      if (!o->GetSplitBox().Pieces().empty()) continue;
    }
    item.box = ToViewBox(view, o->GetBox());
    if (boxed && !whole) {
      for (const auto& piece : o->GetSplitBox().Pieces()) item.face_boxes.push_back(ToViewBox(view, piece.box));
      item.edges = ChainedOutline(o->GetSplitBox(), view);
    }
    items_.push_back(std::move(item));
  }
  if (depth_sort) {
    const double t = data->GetTolerance();
    // Back to front; at one depth a rectangle lies on the others, else the model's order holds.
    // A stable sort, since depths within the tolerance of each other do not order transitively.
    std::stable_sort(items_.begin(), items_.end(), [t](const C2DDrawItem& a, const C2DDrawItem& b) {
      const double za = a.box.zmax, zb = b.box.zmax;
      if (zb - za > t) return true;
      if (za - zb > t) return false;
      const bool ra = a.geom_kind == kGeomRect, rb = b.geom_kind == kGeomRect;
      if (ra != rb) return rb;
      return a.index < b.index;
    });
  }
  return true;
}

CNodeObj* C2DDrawList::HitTest(const C2DDrawContext& context, std::int32_t px, std::int32_t py) {
  hovered_ = nullptr;
  const common::TRect2D hit = context.DeviceBoxToWorld(px, py, 2, 2);
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    CNodeObj* node = it->object ? it->object->GetNode() : nullptr;
    if (Skipped(node) || !MeetsOnScreen(it->box, hit)) continue;
    const bool outline_only = (node->GetFlags() & kWireframeNodeFlag) != 0 || it->no_fill;
    if (outline_only && !OnOutline(it->box, hit)) continue;  // a click inside passes to the one below
    hovered_ = node;
    return node;
  }
  if (!built_from_) return nullptr;
  const auto& grids = built_from_->Grids();
  for (auto it = grids.rbegin(); it != grids.rend(); ++it) {
    const CPreprocGrid& g = **it;
    if (g.IsRoot() || g.IsPackage() || !g.GetZoneGroup()) continue;
    if (OnOutline(ToViewBox(view_, g.GetBox()), hit)) {
      hovered_ = g.GetZoneGroup();
      return hovered_;
    }
  }
  return nullptr;
}

void C2DDrawList::CollectObjectsInRect(const C2DDrawContext& context, const DeviceRect& rect,
                                       std::vector<CNodeObj*>& out) const {
  const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w == 0 && h == 0) return;
  const common::TRect2D box = context.DeviceBoxToWorld(rect.left + w / 2, rect.top + h / 2, std::abs(w) / 2,
                                                       std::abs(h) / 2);
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    CNodeObj* node = it->object ? it->object->GetNode() : nullptr;
    if (!Skipped(node) && MeetsOnScreen(it->box, box)) out.push_back(node);
  }
}

}  // namespace modeller
