// Caps, pyramids and tetrahedra on the grid: over every base cell a column of whole boxes where
// the column lies inside the body, and cut cells where its slanted or curved face crosses it.
#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

bool EllipsoidFunction::GetHeight(double u, double v, double& w) const {
  const double du = (u - uc) / a, dv = (v - vc) / b;
  double s = 1.0 - du * du - dv * dv;
  if (!(s >= -1e-7)) return false;
  if (s < 0.0) s = 0.0;
  w = c * std::sqrt(s) + w0;
  return true;
}

bool PyramidSurfaceFunction::GetHeight(double u, double v, double& w) const {
  const double a = k1 * u + c1, b = k2 * v + c2;
  w = (a - b) * s <= 0.0 ? a : b;
  return true;
}

bool TetrahedronSurfaceFunction::GetHeight(double u, double v, double& w) const {
  w = ku * u + kv * v + c;
  return (w - wb) * s >= -1e-7;
}

namespace {

// Base-cell corners: 0 (low u, low v), 1 (high u, low v), 2 (low u, high v), 3 (high u, high v).
constexpr int kCornerDirection[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

std::array<int, 2> CornerDirection(int c) { return {kCornerDirection[c][0], kCornerDirection[c][1]}; }

// The inward normal of the base-cell edge between two corners; (0, 0) for corners not on one edge.
std::array<int, 2> EdgeNormal(int a, int b) {
  if (a > b) std::swap(a, b);
  if (a == 0 && b == 1) return {0, 1};
  if (a == 0 && b == 2) return {1, 0};
  if (a == 1 && b == 3) return {-1, 0};
  if (a == 2 && b == 3) return {0, -1};
  return {0, 0};
}

struct WorldAxes {
  int u, v, w, sw;
};

bool AxesOfObject(const CTransform& t, WorldAxes& out) {
  out.u = t.InverseAxisIndex(0);
  out.v = t.InverseAxisIndex(1);
  out.w = t.InverseAxisIndex(2);
  if (out.u < 0 || out.v < 0 || out.w < 0) return false;
  out.sw = t.Rot.sign[static_cast<std::size_t>(out.w)] < 0 ? -1 : 1;
  return true;
}

}  // namespace

void CSolvElemsContainer::BuildCap(CApproxFragmentObj& fragment) {
  WorldAxes ax{};
  if (!AxesOfObject(fragment.GetObject()->GetTransform(), ax)) return;
  const TBox3D box = fragment.Box();
  const double a = (box.max(ax.u) - box.min(ax.u)) / 2, b = (box.max(ax.v) - box.min(ax.v)) / 2;
  if (!(a > 0.0) || !(b > 0.0)) return;
  const double height = box.max(ax.w) - box.min(ax.w);
  const EllipsoidFunction cap(a, b, ax.sw > 0 ? height : -height, box.min(ax.u) + a, box.min(ax.v) + b,
                              ax.sw > 0 ? box.min(ax.w) : box.max(ax.w));
  FillSurfaceBody(fragment, cap, ax.sw > 0);
}

void CSolvElemsContainer::BuildPyramidOrTetrahedron(CApproxFragmentObj& fragment, bool pyramid) {
  const CTransform& t = fragment.GetObject()->GetTransform();
  WorldAxes ax{};
  if (!AxesOfObject(t, ax)) return;
  const TBox3D box = fragment.Box();
  // Per world axis the local start side: where the object's local axes begin.
  const double ones[3] = {1, 1, 1};
  double sign[3];
  common::ApplyAxisRotation(ones, t.Rot, sign);
  auto start = [&](int axis) { return sign[axis] >= 0 ? box.min(axis) : box.max(axis); };
  auto end = [&](int axis) { return sign[axis] >= 0 ? box.max(axis) : box.min(axis); };
  const double su = start(ax.u), eu = end(ax.u), sv = start(ax.v), ev = end(ax.v), sw0 = start(ax.w), ew = end(ax.w);
  if (eu == su || ev == sv) return;
  const double rise = ew - sw0;
  if (pyramid) {
    const double k1 = -rise / (eu - su), k2 = -rise / (ev - sv);
    FillSurfaceBody(fragment, PyramidSurfaceFunction(k1, ew - k1 * su, k2, ew - k2 * sv, sw0, ax.sw), ax.sw > 0);
  } else {
    const double ku = -rise / (eu - su), kv = -rise / (ev - sv);
    FillSurfaceBody(fragment, TetrahedronSurfaceFunction(ku, kv, ew - ku * su - kv * sv, sw0, ax.sw), ax.sw > 0);
  }
}

void CSolvElemsContainer::FillSurfaceBody(CApproxFragmentObj& fragment, const SurfaceFunction& function,
                                          bool grows_up) {
  CPreprocObj* object = fragment.GetObject();
  WorldAxes ax{};
  if (!AxesOfObject(object->GetTransform(), ax)) return;
  const int u = ax.u, v = ax.v, w = ax.w;
  std::int32_t r[6];
  fragment.GetNodeIndices(r);
  const std::vector<double> us = Coords(u, r[2 * u], r[2 * u + 1]), vs = Coords(v, r[2 * v], r[2 * v + 1]);
  const std::vector<double> ws = Coords(w, r[2 * w], r[2 * w + 1]);
  if (us.size() < 2 || vs.size() < 2 || ws.size() < 2) return;
  const auto nu = static_cast<std::int32_t>(us.size()), nv = static_cast<std::int32_t>(vs.size());
  const auto nw = static_cast<std::int32_t>(ws.size());

  // Per base corner the w lines the column runs between; -1 outside the base.
  std::vector<std::int32_t> low(static_cast<std::size_t>(nu * nv), -1), high(low);
  for (std::int32_t j = 0; j < nv; ++j)
    for (std::int32_t i = 0; i < nu; ++i) {
      double h = 0.0;
      if (!function.GetHeight(us[static_cast<std::size_t>(i)], vs[static_cast<std::size_t>(j)], h)) continue;
      std::int32_t k = 1;
      while (k < nw && h > (ws[static_cast<std::size_t>(k - 1)] + ws[static_cast<std::size_t>(k)]) / 2) ++k;
      --k;
      const auto at = static_cast<std::size_t>(j * nu + i);
      low[at] = grows_up ? 0 : k;
      high[at] = grows_up ? k : nw - 1;
    }

  Ref<CModelProps> set = ElementProps(fragment, 1.0);
  const std::size_t first_new = elements_.size();
  for (std::int32_t j = 0; j + 1 < nv; ++j)
    for (std::int32_t i = 0; i + 1 < nu; ++i) {
      const std::size_t at[4] = {static_cast<std::size_t>(j * nu + i), static_cast<std::size_t>(j * nu + i + 1),
                                 static_cast<std::size_t>((j + 1) * nu + i),
                                 static_cast<std::size_t>((j + 1) * nu + i + 1)};
      std::array<int, 4> by_low{0, 1, 2, 3}, by_high{0, 1, 2, 3};
      std::stable_sort(by_low.begin(), by_low.end(), [&](int x, int y) { return low[at[x]] < low[at[y]]; });
      std::stable_sort(by_high.begin(), by_high.end(), [&](int x, int y) { return high[at[x]] < high[at[y]]; });
      const int inside = static_cast<int>(std::count_if(at, at + 4, [&](std::size_t k) { return low[k] >= 0; }));
      if (inside < 3) continue;
      std::int32_t min_low = nw, max_high = -1;
      for (std::size_t k : at)
        if (low[k] >= 0) min_low = std::min(min_low, low[k]), max_high = std::max(max_high, high[k]);
      if (min_low >= max_high) continue;

      auto nodes = [&](std::int32_t w0, std::int32_t w1, ElementNodes& n) {
        n[static_cast<std::size_t>(2 * u)] = Node(u, r[2 * u] + i);
        n[static_cast<std::size_t>(2 * u + 1)] = Node(u, r[2 * u] + i + 1);
        n[static_cast<std::size_t>(2 * v)] = Node(v, r[2 * v] + j);
        n[static_cast<std::size_t>(2 * v + 1)] = Node(v, r[2 * v] + j + 1);
        n[static_cast<std::size_t>(2 * w)] = Node(w, r[2 * w] + w0);
        n[static_cast<std::size_t>(2 * w + 1)] = Node(w, r[2 * w] + w1);
        return std::all_of(n.begin(), n.end(), [](CGridNode* p) { return p != nullptr; });
      };
      auto orient = [&](std::array<int, 2> uv, int wv) {
        std::array<double, 3> o{0, 0, 0};
        o[static_cast<std::size_t>(u)] = uv[0];
        o[static_cast<std::size_t>(v)] = uv[1];
        o[static_cast<std::size_t>(w)] = wv;
        return o;
      };
      enum class Cut { kTetrahedron, kPyramid, kPrism, kHeptahedron };
      auto cut = [&](Cut kind, std::int32_t w0, std::int32_t w1, std::array<int, 2> uv, int wv) {
        ElementNodes n{};
        if (!nodes(w0, w1, n)) return;
        const auto o = orient(uv, wv);
        switch (kind) {
          case Cut::kTetrahedron: Append<CSolvElemTetrahedron>(&fragment, set.get(), n, o); break;
          case Cut::kPyramid: Append<CSolvElemPyramid>(&fragment, set.get(), n, o); break;
          case Cut::kPrism: Append<CSolvElemPrism>(&fragment, set.get(), n, o); break;
          case Cut::kHeptahedron: Append<CSolvElemHeptahedron>(&fragment, set.get(), n, o); break;
        }
      };
      auto box = [&](std::int32_t w0, std::int32_t w1) {
        ElementNodes n{};
        if (nodes(w0, w1, n)) Append<CSolvElemBox>(&fragment, set.get(), n);
      };
      auto minus = [](std::array<int, 2> a) { return std::array<int, 2>{-a[0], -a[1]}; };
      auto diff = [](std::array<int, 2> a, std::array<int, 2> b) { return std::array<int, 2>{a[0] - b[0], a[1] - b[1]}; };
      auto H = [&](int k) { return high[at[by_high[static_cast<std::size_t>(k)]]]; };
      auto Lo = [&](int k) { return low[at[by_low[static_cast<std::size_t>(k)]]]; };
      const int c0h = by_high[0], c2h = by_high[2], c3h = by_high[3];
      const int c0l = by_low[0], c1l = by_low[1], c2l = by_low[2], c3l = by_low[3];

      if (grows_up && inside == 4) {
        const std::int32_t g0 = H(0), g1 = H(1), g2 = H(2), g3 = H(3), m = min_low;
        std::int32_t top = g3;
        if (g0 == g3) {
        } else if (g1 == g3) {
          cut(Cut::kHeptahedron, g3 - 1, g3, minus(CornerDirection(c0h)), 1);
          top = g3 - 1;
        } else if (g2 == g3) {
          cut(Cut::kPrism, g3 - 1, g3, EdgeNormal(c3h, c2h), 1);
          top = g3 - 1;
        } else if (g0 < g3 - 1) {
          cut(Cut::kTetrahedron, g3 - 1, g3, CornerDirection(c3h), 1);
          cut(Cut::kHeptahedron, g3 - 2, g3 - 1, CornerDirection(c3h), 1);
          top = g3 - 2;
        } else {
          cut(Cut::kPyramid, g3 - 1, g3, CornerDirection(c3h), 2);
          top = g3 - 1;
        }
        if (m < top) box(m, top);
      } else if (grows_up) {
        // by_high[0] is the outside corner.
        const std::int32_t g1 = H(1), g2 = H(2), g3 = H(3), m = min_low;
        std::int32_t top = g3;
        if (g1 < g3) {
          if (g2 == g3)
            cut(Cut::kPyramid, g3 - 1, g3, diff(EdgeNormal(c3h, c2h), CornerDirection(c0h)), 1);
          else
            cut(Cut::kTetrahedron, g3 - 1, g3, CornerDirection(c3h), 1);
          top = g3 - 1;
        }
        if (m < top) {
          ElementNodes n{};
          if (nodes(m, top, n)) Append<CSolvElemPrism>(&fragment, set.get(), n, orient(minus(CornerDirection(c0h)), 0));
        }
      } else if (inside == 4) {
        const std::int32_t h0 = Lo(0), h1 = Lo(1), h2 = Lo(2), h3 = Lo(3), t = max_high;
        std::int32_t bottom = h0;
        if (h0 == h3) {
        } else if (h2 == h0) {
          cut(Cut::kHeptahedron, h0, h0 + 1, minus(CornerDirection(c3l)), -1);
          bottom = h0 + 1;
        } else if (h1 == h0) {
          cut(Cut::kPrism, h0, h0 + 1, EdgeNormal(c0l, c1l), -1);
          bottom = h0 + 1;
        } else if (h0 + 1 < h3) {
          cut(Cut::kTetrahedron, h0, h0 + 1, CornerDirection(c0l), -1);
          cut(Cut::kHeptahedron, h0 + 1, h0 + 2, CornerDirection(c0l), -1);
          bottom = h0 + 2;
        } else {
          cut(Cut::kPyramid, h0, h0 + 1, CornerDirection(c0l), -2);
          bottom = h0 + 1;
        }
        if (bottom < t) box(bottom, t);
      } else {
        // by_low[0] is the outside corner.
        const std::int32_t h1 = Lo(1), h2 = Lo(2), h3 = Lo(3), t = max_high;
        std::int32_t bottom = h1;
        if (h1 < h3) {
          if (h2 == h1)
            cut(Cut::kPyramid, h1, h1 + 1, diff(EdgeNormal(c1l, c2l), CornerDirection(c0l)), -1);
          else
            cut(Cut::kTetrahedron, h1, h1 + 1, CornerDirection(c1l), -1);
          bottom = h1 + 1;
        }
        if (bottom < t) {
          ElementNodes n{};
          if (nodes(bottom, t, n)) Append<CSolvElemPrism>(&fragment, set.get(), n, orient(minus(CornerDirection(c0l)), 0));
        }
      }
    }

  // The power goes to the whole boxes by volume; the cut cells keep the body's set.
  double total = 0.0;
  auto volume = [](const CSolvElem& e) {
    TBox3D b;
    e.GetBox(b);
    return (b.xmax - b.xmin) * (b.ymax - b.ymin) * (b.zmax - b.zmin);
  };
  std::vector<CSolvElem*> boxes;
  for (std::size_t k = first_new; k < elements_.size(); ++k) {
    CSolvElem& element = *elements_[k];
    if (typeid(element) == typeid(CSolvElemBox)) {
      boxes.push_back(&element);
      total += volume(element);
    }
  }
  for (CSolvElem* b : boxes) {
    const double share = total > 0.0 ? volume(*b) / total : 0.0;
    Ref<CModelProps> own = ElementProps(fragment, share);
    b->props = own;
    object->Elements().push_back({b, share});
    Ref<CModelProps> inner;
    if (own && own->GetInnerProps(inner) && inner) Append<CSolvElemBox>(&fragment, inner.get(), b->nodes);
  }
}

}  // namespace modeller
