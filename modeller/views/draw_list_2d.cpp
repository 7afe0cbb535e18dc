#include "modeller/views/draw_list_2d.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// More removed and added items than this since the changes were last taken: the drawing is
// taken as changed all over (a view that does not paint keeps no growing list).
constexpr std::size_t kChangesKept = 64;

bool SameItemBox(const TBox3D& a, const TBox3D& b) {
  return a.xmin == b.xmin && a.ymin == b.ymin && a.zmin == b.zmin && a.xmax == b.xmax && a.ymax == b.ymax &&
         a.zmax == b.zmax;
}

bool SameEnd(const common::TPoint3D& a, const common::TPoint3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// What the items take of a split box: its pieces' boxes and its outline's edges.
bool SameCutting(const common::TSplitBox& a, const common::TSplitBox& b) {
  const auto& pa = a.Pieces().nodes;
  const auto& pb = b.Pieces().nodes;
  if (pa.size() != pb.size() || a.Edges().size() != b.Edges().size()) return false;
  for (std::size_t i = 0; i < pa.size(); ++i)
    if (!SameItemBox(pa[i].box, pb[i].box)) return false;
  for (std::size_t i = 0; i < a.Edges().size(); ++i)
    if (!SameEnd(a.Edges()[i].start, b.Edges()[i].start) || !SameEnd(a.Edges()[i].end, b.Edges()[i].end))
      return false;
  return true;
}

// The length of the object's flow arrow, which its drawing reaches by (a unit for the kinds
// with a symbol beside them), before the model's scale.
double ArrowOf(const CPreprocObj& o) {
  const std::int32_t kind = o.GetPropsKind();
  if (kind == kPropsFAN || kind == kPropsEFN || kind == kPropsFSR) {
    const CModelProps* props = o.GetNode() != nullptr ? o.GetNode()->GetProps() : nullptr;
    const double* d = props != nullptr ? props->GetFlowArrow() : nullptr;
    return d != nullptr ? std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) : 0;
  }
  return kind == kPropsPVR || kind == kPropsCLP ? 1 : 0;
}
}  // namespace

void C2DDrawList::Clear() {
  items_.clear();
  sources_.clear();
  parked_ = false;
  changes_ = {};
  hovered_ = nullptr;
}

void C2DDrawList::Park() {
  parked_ = true;
  built_from_ = nullptr;
  built_stamp_ = -1;
  hovered_ = nullptr;
}

C2DDrawList::Changes C2DDrawList::TakeChanges() {
  Changes taken = std::move(changes_);
  changes_ = {};
  changes_.whole = false;
  return taken;
}

void C2DDrawList::NoteChanges(std::vector<C2DDrawItem>&& removed, const std::vector<C2DDrawItem>& added) {
  if (changes_.whole) return;
  if (changes_.removed.size() + changes_.added.size() + removed.size() + added.size() > kChangesKept) {
    changes_ = {};
    return;
  }
  for (C2DDrawItem& item : removed) changes_.removed.push_back(std::move(item));
  changes_.added.insert(changes_.added.end(), added.begin(), added.end());
}

C2DDrawList::Source C2DDrawList::SourceOf(const CPreprocObj& o, bool no_fill) {
  return Source{o.GetNode(), o.GetTransform(), o.GetBox(), o.GetGeomKind(), o.GetPropsKind(), no_fill, ArrowOf(o),
                o.GetSplitBox(), 0};
}

bool C2DDrawList::DrawsAsBefore(const Source& s, const CPreprocObj& o, bool no_fill) {
  return s.node == o.GetNode() && s.geom_kind == o.GetGeomKind() && s.props_kind == o.GetPropsKind() &&
         s.no_fill == no_fill && s.transform == o.GetTransform() && SameItemBox(s.box, o.GetBox()) &&
         s.arrow == ArrowOf(o) && SameCutting(s.split, o.GetSplitBox());
}

void C2DDrawList::MakeItems(const CPreprocObj& o, std::int32_t source, bool no_fill, std::vector<C2DDrawItem>& out) {
  const std::size_t first = out.size();
  C2DDrawItem item;
  item.transform = view_;
  item.transform.Multiply(o.GetTransform());
  item.object = &o;
  item.geom_kind = o.GetGeomKind();
  item.index = o.GetIndex();
  item.no_fill = no_fill;
  item.node = o.GetNode();
  item.props_kind = o.GetPropsKind();
  item.arrow = ArrowOf(o);
  item.source = source;
  // A fan draws its housing and blades over its whole face; a body of arbitrary shape draws
  // itself once, not per box of its approximation.
  const bool whole = o.GetPropsKind() == kPropsFAN || item.geom_kind == kGeomArbitrary;
  const bool boxed = item.geom_kind == kGeomRect || item.geom_kind == kGeomBox || item.geom_kind == kGeomFlatBox;
  if (!whole && !boxed && !o.GetSplitBox().Pieces().empty()) {
    // Other shapes are drawn from their approximation by boxes, one item per box.
    for (const auto& piece : o.GetSplitBox().Pieces()) {
      C2DDrawItem part = item;
      part.box = ToViewBox(view_, piece.box);
      out.push_back(std::move(part));
    }
  } else {
    item.box = ToViewBox(view_, o.GetBox());
    if (boxed && !whole) {
      for (const auto& piece : o.GetSplitBox().Pieces()) item.face_boxes.push_back(ToViewBox(view_, piece.box));
      item.edges = ChainedOutline(o.GetSplitBox(), view_);
    }
    out.push_back(std::move(item));
  }
  for (std::size_t i = first; i < out.size(); ++i) out[i].piece = static_cast<std::int32_t>(i - first);
  items_made_ += static_cast<std::int64_t>(out.size() - first);
}

void C2DDrawList::Update(const CPreprocModelData& data, const NoFillKind& no_fill) {
  std::vector<Source> before = std::move(sources_);
  sources_.clear();
  // The items as the objects before had them, in the model's order.
  std::vector<std::size_t> first(before.size() + 1, 0);
  for (std::size_t j = 0; j < before.size(); ++j) first[j + 1] = first[j] + static_cast<std::size_t>(before[j].items);
  std::vector<C2DDrawItem> was(first.back());
  for (C2DDrawItem& item : items_)
    was[first[static_cast<std::size_t>(item.source)] + static_cast<std::size_t>(item.piece)] = std::move(item);
  items_.clear();
  std::vector<char> kept(before.size(), 0);
  // Where an object is not at its place of before (an insertion, a deletion), it is found by its
  // node.
  std::unordered_map<const CNodeObj*, std::size_t> by_node;
  std::vector<C2DDrawItem> added;
  const auto& objects = data.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const CPreprocObj& o = *objects[i];
    const bool nf = no_fill && no_fill(o.GetPropsKind());
    const auto source = static_cast<std::int32_t>(i);
    std::size_t j = before.size();
    if (i < before.size() && before[i].node == o.GetNode()) {
      j = i;
    } else {
      if (by_node.empty())
        for (std::size_t k = 0; k < before.size(); ++k) by_node.emplace(before[k].node, k);
      if (auto at = by_node.find(o.GetNode()); at != by_node.end()) j = at->second;
    }
    if (j < before.size() && kept[j] == 0 && DrawsAsBefore(before[j], o, nf)) {
      kept[j] = 1;
      for (std::size_t k = first[j]; k < first[j + 1]; ++k) {
        C2DDrawItem& item = was[k];
        item.object = &o;
        item.index = o.GetIndex();
        item.source = source;
        items_.push_back(std::move(item));
      }
      sources_.push_back(std::move(before[j]));
      continue;
    }
    const std::size_t from = items_.size();
    MakeItems(o, source, nf, items_);
    added.insert(added.end(), items_.begin() + static_cast<std::ptrdiff_t>(from), items_.end());
    sources_.push_back(SourceOf(o, nf));
    sources_.back().items = static_cast<std::int32_t>(items_.size() - from);
  }
  std::vector<C2DDrawItem> removed;
  for (std::size_t j = 0; j < before.size(); ++j)
    if (kept[j] == 0)
      for (std::size_t k = first[j]; k < first[j + 1]; ++k) removed.push_back(std::move(was[k]));
  NoteChanges(std::move(removed), added);
}

bool C2DDrawList::Rebuild(const CPreprocModelData* data, std::int64_t stamp, const common::CTransform& view,
                          bool depth_sort, const NoFillKind& no_fill) {
  if (data == built_from_ && stamp == built_stamp_ && view == view_) return false;
  // The items of before still say what they were made of: in the same projection and order,
  // only the objects drawn otherwise are made again.
  const bool follows = data != nullptr && !sources_.empty() && view == view_ && depth_sort == depth_sort_;
  built_from_ = data;
  built_stamp_ = stamp;
  view_ = view;
  depth_sort_ = depth_sort;
  parked_ = false;
  hovered_ = nullptr;
  model_box_.SetEmpty();
  model_size_ = 0;
  if (!data) {
    Clear();
    return true;
  }
  model_box_ = ToViewBox(view, data->GetModelBox());
  const common::TPoint3D s = model_box_.GetSize();
  model_size_ = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  if (follows) {
    Update(*data, no_fill);
  } else {
    items_.clear();
    sources_.clear();
    changes_ = {};
    for (const auto& o : data->Objects()) {
      const bool nf = no_fill && no_fill(o->GetPropsKind());
      const std::size_t from = items_.size();
      MakeItems(*o, static_cast<std::int32_t>(sources_.size()), nf, items_);
      sources_.push_back(SourceOf(*o, nf));
      sources_.back().items = static_cast<std::int32_t>(items_.size() - from);
    }
  }
  if (depth_sort) {
    const double t = data->GetTolerance();
    // Back to front; at one depth a rectangle lies on the others, else the model's order holds.
    // A stable sort, since depths within the tolerance of each other do not order transitively:
    // it starts from the model's order, so kept items come out where a whole build puts them.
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
  for (auto it = Items().rbegin(); it != Items().rend(); ++it) {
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
  for (auto it = Items().rbegin(); it != Items().rend(); ++it) {
    CNodeObj* node = it->object ? it->object->GetNode() : nullptr;
    if (!Skipped(node) && MeetsOnScreen(it->box, box)) out.push_back(node);
  }
}

}  // namespace modeller
