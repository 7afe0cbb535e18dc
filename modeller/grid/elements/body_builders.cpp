// Bodies whose faces are not grid planes, placed as staircases of grid-aligned elements: inclined
// plates as chains of plates along a cell walk, cylinders and prisms as runs of blocks with cut
// cells at their ends, disks as runs of plates, inclined blocks as the cells their slab covers.
#include <algorithm>
#include <cmath>

#include "common/model-base/coord_list.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"

namespace modeller {
namespace {

// The world axes of an object's local x, y and z and the signs of those mappings.
struct BodyAxes {
  int axis[3];
  int sign[3];
};

bool AxesOf(const CTransform& t, BodyAxes& out) {
  for (int k = 0; k < 3; ++k) {
    const int a = t.InverseAxisIndex(k);
    if (a < 0 || a > 2) return false;
    out.axis[k] = a;
    out.sign[k] = t.Rot.sign[static_cast<std::size_t>(a)] < 0 ? -1 : 1;
  }
  return true;
}

ElementSpan FromCellSpan(const common::TCellSpan& c) {
  ElementSpan s;
  s.first = c.first;
  s.low_code = c.first_shift;
  s.low_value = c.lower_mark;
  s.last = c.last;
  s.high_code = c.last_shift;
  s.high_value = c.upper_mark;
  return s;
}

std::vector<ElementSpan> FromCellSpans(const std::vector<common::TCellSpan>& cells) {
  std::vector<ElementSpan> out;
  out.reserve(cells.size());
  for (const auto& c : cells) out.push_back(FromCellSpan(c));
  return out;
}

// Within [lo, hi) for a positive sign, (lo, hi] for a negative one.
bool InSignedRange(std::int32_t x, std::int32_t lo, std::int32_t hi, int sign) {
  return sign > 0 ? lo <= x && x < hi : lo < x && x <= hi;
}

double DistanceToLine(double x, double y, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  if (len == 0.0) return 1e10;
  return std::fabs((x - x0) * dy - (y - y0) * dx) / len;
}

}  // namespace

bool PointInPolygon(int n, const double* xs, const double* ys, double x, double y) {
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    if (((ys[i] <= y && y < ys[j]) || (ys[j] <= y && y < ys[i])) &&
        x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
      inside = !inside;
  }
  return inside;
}

std::vector<double> CSolvElemsContainer::Coords(int axis, std::int32_t lo, std::int32_t hi) const {
  std::vector<double> out;
  for (std::int32_t i = lo; i <= hi; ++i) {
    const CGridNode* n = Node(axis, i);
    if (n == nullptr) return {};
    out.push_back(n->coord);
  }
  return out;
}

void CSolvElemsContainer::BuildCylinder(CApproxFragmentObj& fragment) {
  BodyAxes ax{};
  if (!AxesOf(fragment.GetObject()->GetTransform(), ax)) return;
  std::int32_t r[6];
  fragment.GetNodeIndices(r);
  const int u = ax.axis[0], v = ax.axis[1], w = ax.axis[2];
  const std::vector<double> us = Coords(u, r[2 * u], r[2 * u + 1]), vs = Coords(v, r[2 * v], r[2 * v + 1]);
  if (us.size() < 2 || vs.size() < 2) return;
  std::vector<common::TCellSpan> cells;
  common::TCoordList(us).EllipseCellSpans(common::TCoordList(vs), cells);
  std::vector<ElementSpan> spans = FromCellSpans(cells);
  FillSpans(&fragment, r, u, v, w, spans, false, false);
}

void CSolvElemsContainer::BuildDisk(CApproxFragmentObj& fragment) {
  BodyAxes ax{};
  if (!AxesOf(fragment.GetObject()->GetTransform(), ax)) return;
  std::int32_t r[6];
  fragment.GetNodeIndices(r);
  const int u = ax.axis[0], v = ax.axis[1], w = ax.axis[2];
  const std::vector<double> us = Coords(u, r[2 * u], r[2 * u + 1]), vs = Coords(v, r[2 * v], r[2 * v + 1]);
  if (us.size() < 2 || vs.size() < 2) return;
  const double cu = (us.back() - us.front()) / 2, cv = (vs.back() - vs.front()) / 2;
  if (!(cu > 0.0) || !(cv > 0.0)) return;
  const auto nv = static_cast<std::int32_t>(vs.size());
  std::vector<ElementSpan> spans;
  for (std::size_t i = 0; i + 1 < us.size(); ++i) {
    const double du = (us[i] + us[i + 1]) / 2 - (us.front() + cu);
    const double e = du * du / (cu * cu);
    std::int32_t first = -1, last = -1;
    for (std::int32_t k = 0; k + 1 < nv; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      const double dv = (vs[kk] + vs[kk + 1]) / 2 - (vs.front() + cv);
      if (e + dv * dv / (cv * cv) > 1.0) continue;
      if (first < 0) first = k;
      last = k + 1;
    }
    ElementSpan s;
    s.first = first < 0 ? 0 : first;
    s.last = first < 0 ? 0 : last;
    spans.push_back(s);
  }
  FillSpans(&fragment, r, u, v, w, spans, false, true);
}

void CSolvElemsContainer::BuildPrism(CApproxFragmentObj& fragment) {
  BodyAxes ax{};
  if (!AxesOf(fragment.GetObject()->GetTransform(), ax)) return;
  std::int32_t r[6];
  fragment.GetNodeIndices(r);
  const int u = ax.axis[0], v = ax.axis[1], w = ax.axis[2];
  const int sv = ax.sign[1], sw = ax.sign[2];
  const std::vector<double> ws = Coords(w, r[2 * w], r[2 * w + 1]), vs = Coords(v, r[2 * v], r[2 * v + 1]);
  if (ws.size() < 2 || vs.size() < 2) return;
  const double mean_w = (ws.back() - ws.front()) / static_cast<double>(ws.size() - 1);
  const double mean_v = (vs.back() - vs.front()) / static_cast<double>(vs.size() - 1);
  std::vector<common::TCellSpan> cells;
  // The runs go along the finer direction.
  if (mean_w > mean_v) {
    common::TCoordList(ws).DiagonalCellSpans(-sw, sv, common::TCoordList(vs), cells);
    std::vector<ElementSpan> spans = FromCellSpans(cells);
    FillSpans(&fragment, r, w, v, u, spans, false, false);
  } else {
    common::TCoordList(vs).DiagonalCellSpans(sv, -sw, common::TCoordList(ws), cells);
    std::vector<ElementSpan> spans = FromCellSpans(cells);
    FillSpans(&fragment, r, v, w, u, spans, false, false);
  }
}

void CSolvElemsContainer::BuildInclinedBlock(CApproxFragmentObj& fragment) {
  CPreprocObj* object = fragment.GetObject();
  const auto* geometry = dynamic_cast<const CGeom_IBlock*>(object->GetNode()->GetGeometry());
  BodyAxes ax{};
  if (geometry == nullptr || !AxesOf(object->GetTransform(), ax)) return;
  std::int32_t r[6];
  fragment.GetNodeIndices(r);
  const int u = ax.axis[0], v = ax.axis[1], w = ax.axis[2];
  const std::vector<double> ys = Coords(v, r[2 * v], r[2 * v + 1]), zs = Coords(w, r[2 * w], r[2 * w + 1]);
  const std::vector<double> us = Coords(u, r[2 * u], r[2 * u + 1]);
  if (ys.size() < 2 || zs.size() < 2 || us.size() < 2) return;
  const double t = geometry->GetSecondHeight();
  const double y0 = ys.front(), yl = ys.back(), z0 = zs.front(), zl = zs.back();
  // Vertices as (v, w); the long edges are 0-3 and 1-2.
  double vy[4], wz[4];
  if (ax.sign[1] == ax.sign[2]) {
    const double a[4][2] = {{y0, z0}, {y0, z0 + t}, {yl, zl}, {yl, zl - t}};
    for (int k = 0; k < 4; ++k) vy[k] = a[k][0], wz[k] = a[k][1];
  } else {
    const double a[4][2] = {{yl, z0}, {yl, z0 + t}, {y0, zl}, {y0, zl - t}};
    for (int k = 0; k < 4; ++k) vy[k] = a[k][0], wz[k] = a[k][1];
  }
  const double length = us.back() - us.front();
  auto taken = [&](std::size_t j, std::size_t k) {
    const double cy = (ys[j] + ys[j + 1]) / 2, cz = (zs[k] + zs[k + 1]) / 2;
    if (PointInPolygon(4, wz, vy, cz, cy)) return true;
    const double half = std::max(ys[j + 1] - ys[j], zs[k + 1] - zs[k]) / 2;
    return DistanceToLine(cz, cy, wz[0], vy[0], wz[3], vy[3]) < half ||
           DistanceToLine(cz, cy, wz[1], vy[1], wz[2], vy[2]) < half;
  };
  auto volume = [&](std::size_t j, std::size_t k) { return (ys[j + 1] - ys[j]) * (zs[k + 1] - zs[k]) * length; };
  double sum = 0.0;
  for (std::size_t k = 0; k + 1 < zs.size(); ++k)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
      if (taken(j, k)) sum += volume(j, k);
  if (!(sum > 0.0)) return;
  for (std::size_t k = 0; k + 1 < zs.size(); ++k)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      if (!taken(j, k)) continue;
      const double share = volume(j, k) / sum;
      Ref<CModelProps> set = ElementProps(fragment, share);
      ElementNodes n = FragmentNodes(fragment);
      const auto jj = static_cast<std::int32_t>(j), kk = static_cast<std::int32_t>(k);
      n[static_cast<std::size_t>(2 * v)] = Node(v, r[2 * v] + jj);
      n[static_cast<std::size_t>(2 * v + 1)] = Node(v, r[2 * v] + jj + 1);
      n[static_cast<std::size_t>(2 * w)] = Node(w, r[2 * w] + kk);
      n[static_cast<std::size_t>(2 * w + 1)] = Node(w, r[2 * w] + kk + 1);
      CSolvElem* e = Append<CSolvElemBox>(&fragment, set.get(), n);
      object->Elements().push_back({e, share});
      Ref<CModelProps> inner;
      if (set && set->GetInnerProps(inner) && inner) Append<CSolvElemBox>(&fragment, inner.get(), n);
    }
}

void CSolvElemsContainer::BuildInclinedPlate(CApproxFragmentObj& fragment) {
  CPreprocObj* object = fragment.GetObject();
  CModelProps* own = object->GetNode()->GetProps();
  BodyAxes ax{};
  if (own == nullptr || !AxesOf(object->GetTransform(), ax)) return;
  const bool fan = own->GetKind() == kPropsFAN;
  std::int32_t r[6];
  fragment.GetNodeIndices(r);
  const int u = ax.axis[0], v = ax.axis[1], w = ax.axis[2];
  const int sv = ax.sign[1], sw = ax.sign[2];
  std::int32_t v_start = r[2 * v], v_end = r[2 * v + 1], w_start = r[2 * w], w_end = r[2 * w + 1];
  if (sv < 0) std::swap(v_start, v_end);
  if (sw < 0) std::swap(w_start, w_end);
  const CGridNodesArray& v_nodes = grid_->Nodes(v);
  const CGridNodesArray& w_nodes = grid_->Nodes(w);
  const double lv = v_nodes.Coord(r[2 * v + 1]) - v_nodes.Coord(r[2 * v]);
  const double lw = w_nodes.Coord(r[2 * w + 1]) - w_nodes.Coord(r[2 * w]);
  double cv = 1.0, cw = 1.0, total = lv + lw;
  if (fan) {
    const double diagonal = std::hypot(lv, lw);
    if (diagonal > 0.0) cv = lv / diagonal, cw = lw / diagonal;
  }

  // Which way the staircase leaves each end, so that it seals against blocks already there.
  auto preference = [&](std::int32_t nv, std::int32_t nw, int signv, int signw) {
    int pref = -1;
    for (const auto& e : elements_) {
      if (!e) continue;
      std::int32_t b[6];
      e->GetNodeIndices(b);
      if (std::max(b[2 * u], r[2 * u]) >= std::min(b[2 * u + 1], r[2 * u + 1])) continue;
      const std::int32_t near_w = signw > 0 ? b[2 * w + 1] : b[2 * w];
      if (near_w == nw && InSignedRange(nv, b[2 * v], b[2 * v + 1], signv)) {
        if (pref == 1) return -1;
        pref = 0;
      }
      const std::int32_t near_v = signv > 0 ? b[2 * v + 1] : b[2 * v];
      if (near_v == nv && InSignedRange(nw, b[2 * w], b[2 * w + 1], signw)) {
        if (pref == 0) return -1;
        pref = 1;
      }
    }
    return pref;
  };
  int start_pref = preference(v_start, w_start, sv, sw);
  const int end_pref = preference(v_end, w_end, -sv, -sw);
  if (start_pref == -1 && end_pref == -1) start_pref = 0;

  std::vector<double> w_coords(static_cast<std::size_t>(w_nodes.Count())), v_coords(static_cast<std::size_t>(v_nodes.Count()));
  for (std::int32_t i = 0; i < w_nodes.Count(); ++i) w_coords[static_cast<std::size_t>(i)] = w_nodes.Coord(i);
  for (std::int32_t i = 0; i < v_nodes.Count(); ++i) v_coords[static_cast<std::size_t>(i)] = v_nodes.Coord(i);
  int first_axis = -1;
  std::vector<int> steps;
  common::CellLineWalk(w_start, w_end, v_start, v_end, start_pref, end_pref, w_coords, v_coords, first_axis, steps);
  if (first_axis < 0 || steps.empty()) return;

  // Kind 0 of the walk steps along w, kind 1 along v.
  auto step_length = [&](int kind, std::int32_t from, int step) {
    const CGridNodesArray& line = kind == 0 ? w_nodes : v_nodes;
    return std::fabs(line.Coord(from + step) - line.Coord(from)) * (kind == 0 ? cw : cv);
  };
  if (fan) {
    total = 0.0;
    std::int32_t cur_v = v_start, cur_w = w_start;
    int kind = first_axis;
    for (int s : steps) {
      total += step_length(kind, kind == 0 ? cur_w : cur_v, s);
      (kind == 0 ? cur_w : cur_v) += s;
      kind = 1 - kind;
    }
  }
  if (!(total > 0.0)) return;

  const CTransform& placement = object->GetTransform();
  CTransform turned = placement;
  turned.RotateQuarterTurns(0, 1);
  const auto* own_fan = dynamic_cast<const CProps_FANx*>(own);  // the fan's own flow direction
  const double own_dir = own_fan != nullptr ? own_fan->flowDirection[2] : 0.0;
  const double dir_sign = own_dir > 0 ? 1.0 : own_dir < 0 ? -1.0 : 0.0;

  std::int32_t cur_v = v_start, cur_w = w_start;
  int kind = first_axis;
  for (int s : steps) {
    const bool along_v = kind == 1;
    const double length = step_length(kind, along_v ? cur_v : cur_w, s);
    const double share = length / total;
    ElementNodes n = FragmentNodes(fragment);
    // A step along v is a plate normal to w at the current w line, and the other way round.
    const int normal = along_v ? w : v, run = along_v ? v : w;
    const std::int32_t at = along_v ? cur_w : cur_v, from = along_v ? cur_v : cur_w;
    n[static_cast<std::size_t>(2 * normal)] = n[static_cast<std::size_t>(2 * normal + 1)] = Node(normal, at);
    n[static_cast<std::size_t>(2 * run)] = Node(run, std::min(from, from + s));
    n[static_cast<std::size_t>(2 * run + 1)] = Node(run, std::max(from, from + s));
    (along_v ? cur_v : cur_w) += s;
    kind = 1 - kind;
    if (std::any_of(n.begin(), n.end(), [](CGridNode* p) { return p == nullptr; })) continue;
    Ref<CModelProps> set = ElementProps(fragment, along_v ? placement : turned, share);
    // A fan's piece turned with it.
    if (auto* fan_set = dynamic_cast<CProps_FANx*>(set.get()); fan_set != nullptr && fan && set.get() != own) {
      const double f = fan_set->GetFlowDirection();
      const double local[3] = {0.0, along_v ? -cw * f : -cw, along_v ? cv : f * cv};
      double world[3];
      common::ApplyAxisRotation(local, placement.Rot, world);
      for (int k = 0; k < 3; ++k) fan_set->flowDirection[k] = world[k] * dir_sign;
    }
    CSolvElem* e = Append<CSolvElemPlate>(&fragment, set.get(), n, normal);
    object->Elements().push_back({e, share});
    Ref<CModelProps> inner;
    if (set && set->GetInnerProps(inner) && inner) Append<CSolvElemBox>(&fragment, inner.get(), n);
  }
}

}  // namespace modeller
