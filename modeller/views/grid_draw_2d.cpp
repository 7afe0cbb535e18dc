#include "modeller/views/grid_draw_2d.hpp"

#include <algorithm>
#include <functional>

#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/views/draw_list_2d.hpp"

namespace modeller {

namespace {
bool OwnerSelected(const CSolverGrid& g) {
  const CObjectGrid* og = g.GetObjectGrid();
  const auto* node = og ? dynamic_cast<const CNodeObj*>(og->GetOwner()) : nullptr;
  return node && node->HasFlags(node_flags::kSelected);
}

bool Meets(const common::TRect2D& a, const common::TRect2D& b) {
  return a.xmin <= b.xmax && a.xmax >= b.xmin && a.ymin <= b.ymax && a.ymax >= b.ymin;
}

// The parts of [from, to] at `at` outside every excluded box (strictly inside counts).
void AddClipped(std::vector<GridStroke>& out, GridStroke s, const std::vector<common::TRect2D>& excluded) {
  std::vector<std::pair<double, double>> parts{{s.from, s.to}};
  for (const auto& r : excluded) {
    const double across_lo = s.horizontal ? r.ymin : r.xmin, across_hi = s.horizontal ? r.ymax : r.xmax;
    if (!(s.at > across_lo && s.at < across_hi)) continue;
    const double lo = s.horizontal ? r.xmin : r.ymin, hi = s.horizontal ? r.xmax : r.ymax;
    std::vector<std::pair<double, double>> kept;
    for (const auto& [a, b] : parts) {
      if (b <= lo || a >= hi) {
        kept.push_back({a, b});
        continue;
      }
      if (a < lo) kept.push_back({a, lo});
      if (b > hi) kept.push_back({hi, b});
    }
    parts = std::move(kept);
  }
  for (const auto& [a, b] : parts) {
    s.from = a;
    s.to = b;
    out.push_back(s);
  }
}
}  // namespace

void C2DGridDraw::SetView(const common::CTransform& view) {
  view_ = view;
  axes_ = AxesOf(view);
}

common::TRect2D C2DGridDraw::ViewRect(const CSolverGrid& grid) const {
  const TBox3D b = ToViewBox(view_, grid.GetBox());
  return {b.xmin, b.ymin, b.xmax, b.ymax};
}

GridLine C2DGridDraw::SelectedScreenLine() const {
  const GridLine s = editor_.GetSelectedGridLine();
  if (s.IsNone() || s.axis == axes_.depth) return {};
  return {s.axis == axes_.h ? 0 : 1, s.index};
}

std::vector<const CSolverGrid*> C2DGridDraw::CollectGrids() const {
  std::vector<const CSolverGrid*> list;
  const CSolverGrid* current = Current();
  const CSolverGrid* root = pipeline_.GetRootGrid();
  for (const CSolverGrid* g = current; g && g != root; g = g->GetParent()) list.push_back(g);
  const CSolverGrid* aside = nullptr;
  if (!list.empty()) {
    aside = list.back();
    list.pop_back();
  }
  const auto listed = [&](const CSolverGrid* g) {
    return g == aside || std::find(list.begin(), list.end(), g) != list.end();
  };
  std::function<void(const CSolverGrid&)> walk = [&](const CSolverGrid& g) {
    for (const auto& child : g.Children()) {
      if (OwnerSelected(*child) && !listed(child.get())) list.push_back(child.get());
      walk(*child);
    }
  };
  if (root) walk(*root);
  if (aside) list.push_back(aside);
  // The edited root itself (the walk stops below it) is still drawn.
  if (list.empty() && current) list.push_back(current);
  return list;
}

GridPicture C2DGridDraw::DrawGrids(const C2DDrawContext& context, int line_set, bool marker_off) {
  GridPicture picture;
  last_drawn_ = CollectGrids();
  std::vector<common::TRect2D> excluded;
  for (std::size_t i = 0; i < last_drawn_.size(); ++i) {
    const CSolverGrid& g = *last_drawn_[i];
    const common::TRect2D box = ViewRect(g);
    struct LineSet {
      std::uint32_t mask;
      GridPen pen;
    };
    std::vector<LineSet> sets;
    if (i > 0)
      sets = {{node_kinds::kAll, GridPen::kLines}};
    else if (line_set == 0)
      sets = {{node_kinds::kAnchor | node_kinds::kFixedZone, GridPen::kLines}, {node_kinds::kFixed, GridPen::kFixedLines}};
    else
      sets = {{node_kinds::kEditable, GridPen::kEditableLines}};
    for (const LineSet& set : sets) {
      // Lines of the axis shown across are vertical strokes; first those, then the others.
      for (int screen = 0; screen < 2; ++screen) {
        const int axis = screen == 0 ? axes_.h : axes_.v;
        const double sign = screen == 0 ? axes_.sh : axes_.sv;
        for (double c : g.Nodes(axis).GetCoordinates(set.mask)) {
          GridStroke s{set.pen, screen == 1, sign * c, screen == 0 ? box.ymin : box.xmin,
                       screen == 0 ? box.ymax : box.xmax, static_cast<std::int32_t>(i)};
          AddClipped(picture.strokes, s, excluded);
        }
      }
    }
    if (i == 0 && line_set == 1 && !marker_off) {
      const GridLine sel = SelectedScreenLine();
      const common::TRect2D last = ViewRect(*last_drawn_.back());
      if (!sel.IsNone() && sel.index < g.Nodes(sel.axis == 0 ? axes_.h : axes_.v).Count()) {
        const int axis = sel.axis == 0 ? axes_.h : axes_.v;
        const double c = (sel.axis == 0 ? axes_.sh : axes_.sv) * g.Nodes(axis).Coord(sel.index);
        DeviceRect band = context.RectToDevice(last.xmin, last.ymin, last.xmax, last.ymax);
        if (sel.axis == 0) {
          const std::int32_t d = context.ToDeviceX(c);
          band.left = d - 1;
          band.right = d + 2;
        } else {
          const std::int32_t d = context.ToDeviceY(c);
          band.top = d - 1;
          band.bottom = d + 2;
        }
        picture.has_marker = true;
        picture.marker = band;
      }
    }
    picture.outlines.push_back(box);
    picture.outline_pens.push_back(i == 0 ? GridPen::kEditedOutline : GridPen::kOtherOutline);
    excluded.push_back(box);
  }
  return picture;
}

const CSolverGrid* C2DGridDraw::FindObjectGrid(const C2DDrawContext& context, std::int32_t px, std::int32_t py,
                                               bool from_children) const {
  const common::TRect2D hit = context.DeviceBoxToWorld(px, py, 1, 1);
  const CSolverGrid* current = Current();
  if (!current) return nullptr;
  const bool in_current = Meets(ViewRect(*current), hit);
  if (from_children) {
    if (!in_current) return nullptr;
    for (const auto& child : current->Children())
      if (Meets(ViewRect(*child), hit)) return child.get();
    return nullptr;
  }
  if (in_current) return nullptr;
  for (const CSolverGrid* g : last_drawn_)
    if (Meets(ViewRect(*g), hit)) return g;
  return nullptr;
}

bool C2DGridDraw::FindGridLinesAt(const C2DDrawContext& context, std::int32_t px, std::int32_t py,
                                  GridLine& horizontal, GridLine& vertical, GridLine* in_box) const {
  const common::TRect2D hit = context.DeviceBoxToWorld(px, py, 1, 1);
  const TBox3D box = FromViewPlane(view_, hit, -1e100, 1e100);
  const common::TPoint3D c = box.GetCentre();
  const double centre[3] = {c.x, c.y, c.z};
  const bool found = editor_.FindGridLine(axes_.h, centre, horizontal) && editor_.FindGridLine(axes_.v, centre, vertical);
  if (in_box) {
    *in_box = {};
    editor_.PickGridLine(box, axes_.depth, *in_box);
  }
  return found;
}

}  // namespace modeller
