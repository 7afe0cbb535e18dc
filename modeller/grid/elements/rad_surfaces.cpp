#include "modeller/grid/elements/rad_surfaces.hpp"

#include <algorithm>
#include <cstdio>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/elements/rad_surface_buckets.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace {

// The surface with its range on world axis `axis` replaced by [lo, hi].
CRadSurface WithRange(const CRadSurface& s, int axis, std::int32_t lo, std::int32_t hi) {
  CRadSurface out = s;
  const int n = s.Normal();
  if (axis == (n + 1) % 3) out.range1[0] = lo, out.range1[1] = hi;
  else if (axis == (n + 2) % 3) out.range2[0] = lo, out.range2[1] = hi;
  return out;
}

// The break indices of a face along one in-plane axis: a new patch starts at the first node at
// least `size` (less 1 mm) past the current patch's start.
std::vector<std::int32_t> PatchBreaks(const CGridNodesArray& nodes, std::int32_t lo, std::int32_t hi, double size) {
  std::vector<std::int32_t> breaks{lo};
  double start = nodes.Coord(lo);
  for (std::int32_t i = lo + 1; i < hi; ++i)
    if (nodes.Coord(i) - start >= size - 0.001) {
      breaks.push_back(i);
      start = nodes.Coord(i);
    }
  breaks.push_back(hi);
  return breaks;
}

// Whether R and P cross: of different normals, each one's plane strictly inside the other's range
// along its normal, and their ranges on the shared axis overlapping strictly.
bool Cross(const CRadSurface& r, const CRadSurface& p) {
  const int nr = r.Normal(), np = p.Normal();
  if (nr == np) return false;
  const int c = 3 - nr - np;
  std::int32_t r_np[2], p_nr[2], rc[2], pc[2];
  r.Range(np, r_np);
  p.Range(nr, p_nr);
  r.Range(c, rc);
  p.Range(c, pc);
  return r_np[0] < p.plane && p.plane < r_np[1] && p_nr[0] < r.plane && r.plane < p_nr[1] && rc[0] < pc[1] &&
         pc[0] < rc[1];
}

}  // namespace

void CRadSurface::Range(int axis, std::int32_t out[2]) const {
  const int n = Normal();
  if (axis == n) {
    out[0] = out[1] = plane;
  } else if (axis == (n + 1) % 3) {
    out[0] = range1[0], out[1] = range1[1];
  } else {
    out[0] = range2[0], out[1] = range2[1];
  }
}

void CRadSurfsContainer::Clear() {
  surfaces_.clear();
  for (auto& l : lists_) l.clear();
  zone_boxes_.clear();
}

void CRadSurfsContainer::SubtractRectangle(const std::int32_t r1[2], const std::int32_t r2[2],
                                           std::vector<CRadSurface>& pieces) {
  std::vector<CRadSurface> out;
  for (const CRadSurface& p : pieces) {
    const bool overlap = p.range1[0] < r1[1] && r1[0] < p.range1[1] && p.range2[0] < r2[1] && r2[0] < p.range2[1];
    if (!overlap) {
      out.push_back(p);
      continue;
    }
    auto piece = [&](std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1) {
      if (a0 >= a1 || b0 >= b1) return;
      CRadSurface s = p;
      s.range1[0] = a0, s.range1[1] = a1, s.range2[0] = b0, s.range2[1] = b1;
      out.push_back(s);
    };
    piece(p.range1[0], r1[0], p.range2[0], p.range2[1]);
    piece(r1[1], p.range1[1], p.range2[0], p.range2[1]);
    const std::int32_t lo = std::max(p.range1[0], r1[0]), hi = std::min(p.range1[1], r1[1]);
    piece(lo, hi, p.range2[0], r2[0]);
    piece(lo, hi, r2[1], p.range2[1]);
  }
  pieces.swap(out);
}

void CRadSurfsContainer::Build(CSolvElemsContainer& container, const RadiationSettings& settings) {
  Clear();
  for (const auto& z : container.Zones()) {
    std::array<std::int32_t, 6> box{};
    z->GetNodeIndices(box.data());
    zone_boxes_.push_back(box);
  }
  container_ = &container;
  if (container.GetGrid() == nullptr) return;
  for (const auto& e : container.Elements()) {
    if (!e || !e->HasSurfaceProps() || e->virtual_solid != 0) continue;
    for (int axis = 0; axis < 3; ++axis)
      for (int side = 0; side < 2; ++side) AddFaceSurfaces(*e, axis, side, settings, lists_[axis]);
  }
  for (int axis = 0; axis < 3; ++axis) ClipSharedPlanes(axis, settings);
  for (int axis = 0; axis < 3; ++axis) RemoveOuterSurfaces(axis);
  for (auto& l : lists_) {
    surfaces_.insert(surfaces_.end(), l.begin(), l.end());
    l.clear();
  }
  SplitCrossingSurfaces(settings.indexed);
}

void CRadSurfsContainer::AddFaceSurfaces(CSolvElem& element, int axis, int side, const RadiationSettings& settings,
                                         std::vector<CRadSurface>& out) const {
  const CPreprocObj* object = element.Object();
  CModelProps* own = object != nullptr && object->GetNode() != nullptr ? object->GetNode()->GetProps() : nullptr;
  // An enclosure side's outer face looks out of the domain.
  if (own == nullptr || object->GetEnclosureSide() == axis * 2 + side) return;
  std::int32_t n[6];
  element.GetNodeIndices(n);
  const int p = (axis + 1) % 3, q = (axis + 2) % 3;
  if (n[2 * p] == n[2 * p + 1] || n[2 * q] == n[2 * q + 1]) return;
  SurfaceView surface;
  if (!element.props || !element.props->GetSurface(surface) || !surface) return;
  CRadSurface s;
  s.emissivity = surface->Get(axis, side);
  s.element = &element;
  s.plane = n[2 * axis + side];
  s.face_code = side == 1 ? axis + 1 : -(axis + 1);
  const std::int32_t kind = own->GetKind();
  const bool enclosure_side = kind >= 0 && kind < kPropsKindCount && (GetPropsKindInfo(kind).flags & 1u) != 0;
  const double t = enclosure_side ? settings.enclosure_patch : settings.internal_patch;
  // A poor conductor in a good enough fluid radiates unevenly: it gets patches.
  const double b = settings.fluid_conductivity;
  ScalarView conductivity;
  bool patches = false;
  if (element.props->GetConductivity(conductivity, false) && conductivity && b <= 1.0) {
    const double w = conductivity->Get();
    patches = b <= 0.0 || (b < 0.01 && w < 0.25 / b) || (b >= 0.01 && w < 3.0);
  }
  if (!patches) {
    s.range1[0] = n[2 * p], s.range1[1] = n[2 * p + 1];
    s.range2[0] = n[2 * q], s.range2[1] = n[2 * q + 1];
    out.push_back(s);
    return;
  }
  CSolverGrid* grid = container_->GetGrid();
  const std::vector<std::int32_t> b1 = PatchBreaks(grid->Nodes(p), n[2 * p], n[2 * p + 1], t);
  const std::vector<std::int32_t> b2 = PatchBreaks(grid->Nodes(q), n[2 * q], n[2 * q + 1], t);
  for (std::size_t i = 0; i + 1 < b1.size(); ++i)
    for (std::size_t j = 0; j + 1 < b2.size(); ++j) {
      s.range1[0] = b1[i], s.range1[1] = b1[i + 1];
      s.range2[0] = b2[j], s.range2[1] = b2[j + 1];
      out.push_back(s);
    }
}

void CRadSurfsContainer::ClipSharedPlanes(int axis, const RadiationSettings& settings) {
  std::vector<CRadSurface>& list = lists_[axis];
  std::vector<CRadSurface> result;
  RadSurfaceBuckets buckets;
  if (settings.indexed)
    for (std::size_t j = 0; j < list.size(); ++j) buckets.Add(list[j], static_cast<std::uint32_t>(j));
  std::vector<std::uint32_t> candidates;
  if (!settings.indexed) {
    candidates.resize(list.size());
    for (std::size_t j = 0; j < list.size(); ++j) candidates[j] = static_cast<std::uint32_t>(j);
  }
  const char letter[2] = {static_cast<char>('X' + axis), 0};
  int shown = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CRadSurface& s = list[i];
    if (settings.status) {
      const int percent = static_cast<int>(static_cast<double>(i) * 100.0 / static_cast<double>(list.size()));
      if (percent != shown) {
        shown = percent;
        char text[80];
        std::snprintf(text, sizeof text, "Radiation Surfaces (%s) %d%% complete", letter, percent);
        settings.status(text);
      }
    }
    const CPreprocObj* object = s.element->Object();
    const bool arbitrary = object != nullptr && object->GetGeomKind() == kGeomArbitrary;
    std::vector<CRadSurface> pieces{s};
    // Only surfaces sharing a cell with S can take something away from it, and the order of the
    // subtractions (which shapes the pieces) is the list's order in both ways.
    if (settings.indexed) buckets.Collect(axis, s.plane, s.range1, s.range2, candidates);
    for (std::size_t k = 0; k < candidates.size() && !pieces.empty(); ++k) {
      const std::size_t j = candidates[k];
      const CRadSurface& t = list[j];
      if (j == i || t.plane != s.plane || (t.element == s.element && !arbitrary)) continue;
      SubtractRectangle(t.range1, t.range2, pieces);
    }
    result.insert(result.end(), pieces.begin(), pieces.end());
  }
  list.swap(result);
  if (settings.status) settings.status("");
}

void CRadSurfsContainer::RemoveOuterSurfaces(int axis) {
  CSolverGrid* grid = container_->GetGrid();
  const CApproxFragmentZone* zone = grid->GetZone();
  if (zone == nullptr || zone->GetGridZone() == nullptr || !zone->GetGridZone()->IsPackage()) return;
  const std::int32_t last = grid->Nodes(axis).Count() - 1;
  std::erase_if(lists_[axis], [&](const CRadSurface& s) {
    return (s.plane == 0 && s.face_code < 0) || (s.plane == last && s.face_code > 0);
  });
}

void CRadSurfsContainer::SplitCrossingSurfaces(bool indexed) {
  RadSurfaceBuckets buckets;
  if (indexed)
    for (std::size_t j = 0; j < surfaces_.size(); ++j) buckets.Add(surfaces_[j], static_cast<std::uint32_t>(j));
  std::vector<std::uint32_t> candidates;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    if (surfaces_[i].removal != 0) continue;
    const CRadSurface r = surfaces_[i];
    // The first later live surface that crosses R: the whole rest of the list, or the surfaces
    // of the other two normals on the planes strictly inside R's range that cover a cell of R's
    // plane within R's range on the shared axis.
    std::size_t found = kNone;
    if (!indexed) {
      for (std::size_t j = i + 1; j < surfaces_.size() && found == kNone; ++j)
        if (surfaces_[j].removal == 0 && Cross(r, surfaces_[j])) found = j;
    } else {
      const int nr = r.Normal();
      for (int np = 0; np < 3; ++np) {
        if (np == nr) continue;
        const int c = 3 - nr - np;
        std::int32_t r_np[2], rc[2];
        r.Range(np, r_np);
        r.Range(c, rc);
        const std::int32_t at[2] = {r.plane, r.plane + 1};
        const bool first = nr == (np + 1) % 3;
        buckets.ForPlanesBetween(np, r_np[0], r_np[1], [&](std::int32_t plane) {
          buckets.Collect(np, plane, first ? at : rc, first ? rc : at, candidates);
          for (auto it = std::upper_bound(candidates.begin(), candidates.end(), static_cast<std::uint32_t>(i));
               it != candidates.end() && *it < found; ++it)
            if (surfaces_[*it].removal == 0 && Cross(r, surfaces_[*it])) {
              found = *it;
              break;
            }
        });
      }
    }
    if (found == kNone) continue;
    const CRadSurface p = surfaces_[found];
    const int nr = r.Normal(), np = p.Normal(), c = 3 - nr - np;
    std::int32_t rc[2], pc[2];
    r.Range(c, rc);
    p.Range(c, pc);
    std::vector<CRadSurface> pieces;
    // The parts of `s` beside the other's range on the shared axis, and its part within that
    // range cut in two at the other's plane.
    auto split = [&](const CRadSurface& s, const std::int32_t sc[2], const std::int32_t oc[2], int other_normal,
                     std::int32_t other_plane) {
      if (sc[0] < oc[0]) pieces.push_back(WithRange(s, c, sc[0], oc[0]));
      if (oc[1] < sc[1]) pieces.push_back(WithRange(s, c, oc[1], sc[1]));
      const CRadSurface mid = WithRange(s, c, std::max(sc[0], oc[0]), std::min(sc[1], oc[1]));
      std::int32_t across[2];
      s.Range(other_normal, across);
      pieces.push_back(WithRange(mid, other_normal, across[0], other_plane));
      pieces.push_back(WithRange(mid, other_normal, other_plane, across[1]));
    };
    split(r, rc, pc, np, p.plane);
    split(p, pc, rc, nr, r.plane);
    surfaces_[i].removal = 1;
    surfaces_[found].removal = 1;
    for (const CRadSurface& piece : pieces) {
      if (indexed) buckets.Add(piece, static_cast<std::uint32_t>(surfaces_.size()));
      surfaces_.push_back(piece);
    }
  }
  std::erase_if(surfaces_, [](const CRadSurface& s) { return s.removal != 0; });
}

}  // namespace modeller
