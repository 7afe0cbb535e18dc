// The sun's heat on the faces it sees: per cell-sized patch of every exposed face of every
// sunlit element a ray towards the sun through the elements of the same grid block, the absorbed
// power a flat heat source on the patch. The sources carry the removal mark, so the next run's
// preparation deletes them before they are made again.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/model/geometry/kind_rules.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {
namespace {

// Whether the set's kind and type take solar load at all; `absorptivity` is its absorptivity.
bool TakesSunlight(CModelProps* set, double& absorptivity) {
  ScalarView view;
  if (set == nullptr || !set->GetSolarAbsorptivity(view) || !view) return false;
  absorptivity = view->Get();
  return set->WarmsInSunlight();
}

bool IsBody(const CSolvElem& e) { return !e.IsNonRect() && !e.IsSurface(); }

// The elements that may lie in a ray's way, binned by their shadows on a plane across the
// sun's direction: every ray has that direction, so only elements whose shadow covers the
// patch's own shadow point can meet it. Candidates come out in element order.
class ShadeIndex {
 public:
  ShadeIndex(const double d[3], const std::vector<std::pair<std::size_t, TBox3D>>& boxes) {
    // A basis across d.
    int least = 0;
    for (int k = 1; k < 3; ++k)
      if (std::fabs(d[k]) < std::fabs(d[least])) least = k;
    double a[3] = {0, 0, 0};
    a[least] = 1;
    Cross(d, a, e1_);
    Normalize(e1_);
    Cross(d, e1_, e2_);
    Normalize(e2_);
    std::vector<std::array<double, 4>> rects;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const auto& [index, box] : boxes) {
      std::array<double, 4> r{1e300, -1e300, 1e300, -1e300};
      for (int c = 0; c < 8; ++c) {
        const double p[3] = {(c & 1) ? box.xmax : box.xmin, (c & 2) ? box.ymax : box.ymin, (c & 4) ? box.zmax : box.zmin};
        const double s = Dot(p, e1_), t = Dot(p, e2_);
        r[0] = std::min(r[0], s), r[1] = std::max(r[1], s), r[2] = std::min(r[2], t), r[3] = std::max(r[3], t);
      }
      lo[0] = std::min(lo[0], r[0]), hi[0] = std::max(hi[0], r[1]);
      lo[1] = std::min(lo[1], r[2]), hi[1] = std::max(hi[1], r[3]);
      rects.push_back(r);
    }
    if (rects.empty()) return;
    // Shadows are closed: widen them a little against rounding.
    const double margin = 1e-9 * std::max({hi[0] - lo[0], hi[1] - lo[1], 1e-3});
    n_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(rects.size()))), 1, 256);
    for (int k = 0; k < 2; ++k) {
      lo_[k] = lo[k] - 2 * margin;
      size_[k] = std::max(hi[k] - lo[k] + 4 * margin, 1e-12) / n_;
    }
    bins_.resize(static_cast<std::size_t>(n_ * n_));
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const auto& r = rects[i];
      const int s0 = Bin(0, r[0] - margin), s1 = Bin(0, r[1] + margin);
      const int t0 = Bin(1, r[2] - margin), t1 = Bin(1, r[3] + margin);
      for (int t = t0; t <= t1; ++t)
        for (int s = s0; s <= s1; ++s) bins_[static_cast<std::size_t>(t * n_ + s)].push_back(boxes[i].first);
    }
  }
  // The candidates for a ray from p, in element order (empty outside every shadow).
  const std::vector<std::size_t>& Candidates(const double p[3]) const {
    static const std::vector<std::size_t> none;
    if (bins_.empty()) return none;
    const double s = Dot(p, e1_), t = Dot(p, e2_);
    const double fs = (s - lo_[0]) / size_[0], ft = (t - lo_[1]) / size_[1];
    if (!(fs >= 0 && fs <= n_ && ft >= 0 && ft <= n_)) return none;
    return bins_[static_cast<std::size_t>(Bin(1, t) * n_ + Bin(0, s))];
  }

 private:
  static void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
  }
  static void Normalize(double v[3]) {
    const double l = std::sqrt(Dot(v, v));
    if (l > 0)
      for (int k = 0; k < 3; ++k) v[k] /= l;
  }
  static double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
  int Bin(int k, double x) const {
    return std::clamp(static_cast<int>(std::floor((x - lo_[k]) / size_[k])), 0, n_ - 1);
  }

  double e1_[3] = {}, e2_[3] = {};
  double lo_[2] = {0, 0}, size_[2] = {1, 1};
  int n_ = 1;
  std::vector<std::vector<std::size_t>> bins_;
};

}  // namespace

void CSolvElemsContainer::AddSolarLoads(const double sun[3], double flux, bool indexed) {
  if (grid_ != nullptr && parent_ != nullptr) {
    const common::TPoint3D d{sun[0], sun[1], sun[2]};
    const double factor[3] = {std::fabs(sun[0]), std::fabs(sun[1]), std::fabs(sun[2])};
    const std::size_t count = elements_.size();
    // Every element that can stand in a ray's way, in element order.
    std::vector<std::pair<std::size_t, TBox3D>> shades;
    for (std::size_t jf = 0; jf < count; ++jf) {
      const CSolvElem* f = elements_[jf].get();
      if (f == nullptr || !IsBody(*f) || !f->props) continue;
      double value = -1.0;
      if (!TakesSolarLoad(f->props.get(), &value)) continue;
      TBox3D box;
      f->GetBox(box);
      shades.emplace_back(jf, box);
    }
    std::vector<std::size_t> all(shades.size());
    for (std::size_t k = 0; k < shades.size(); ++k) all[k] = shades[k].first;
    const ShadeIndex index(sun, indexed ? shades : std::vector<std::pair<std::size_t, TBox3D>>{});
    for (std::size_t ie = 0; ie < count; ++ie) {
      CSolvElem* e = elements_[ie].get();
      double absorptivity = 0.0;
      if (e == nullptr || !IsBody(*e) || e->Object() == nullptr || !TakesSunlight(e->props.get(), absorptivity))
        continue;
      double own_transmission = 0.0;
      TakesSolarLoad(e->props.get(), &own_transmission);
      std::int32_t n[6];
      e->GetNodeIndices(n);
      auto coord = [&](int axis, std::int32_t i) { return grid_->Nodes(axis).Coord(i); };
      for (int k = 0; k < 3; ++k)
        for (int side = 0; side < 2; ++side) {
          // A flat element shows the sun its one plane once.
          if (side == 1 && n[2 * k] == n[2 * k + 1]) continue;
          const int a = (k + 1) % 3, b = (k + 2) % 3;
          const double p = coord(k, n[2 * k + side]);
          for (std::int32_t i = n[2 * a]; i < n[2 * a + 1]; ++i)
            for (std::int32_t j = n[2 * b]; j < n[2 * b + 1]; ++j) {
              double c[3], lo[3], hi[3];
              c[k] = p;
              lo[k] = coord(k, n[2 * k]), hi[k] = coord(k, n[2 * k + 1]);
              lo[a] = coord(a, i), hi[a] = coord(a, i + 1), c[a] = (lo[a] + hi[a]) / 2;
              lo[b] = coord(b, j), hi[b] = coord(b, j + 1), c[b] = (lo[b] + hi[b]) / 2;
              TBox3D column;
              column.SetCorners({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
              const common::TPoint3D centre{c[0], c[1], c[2]};
              // The ray leaves through the element itself: the face looks away from the sun.
              if (RayHitsBox(centre, d, column, false)) continue;
              double transmission = 1.0;
              bool shaded = false;
              const std::vector<std::size_t>& candidates = indexed ? index.Candidates(c) : all;
              for (std::size_t k = 0; k < candidates.size() && !shaded; ++k) {
                const std::size_t jf = candidates[k];
                const CSolvElem* f = elements_[jf].get();
                if (jf == ie) continue;
                double value = -1.0;
                if (!TakesSolarLoad(f->props.get(), &value)) continue;
                TBox3D box;
                f->GetBox(box);
                if (!RayHitsBox(centre, d, box, true)) continue;
                if (value < 0.0 || value > 1.0) shaded = true;
                else transmission *= value;
              }
              if (shaded) continue;
              const double power = factor[k] * flux * (hi[a] - lo[a]) * (hi[b] - lo[b]) * absorptivity * transmission *
                                   (1.0 - own_transmission);
              if (!(power > 1e-5)) continue;
              Ref<CModelProps> source(new CProps_HS2(power));
              ElementNodes nodes{};
              nodes[static_cast<std::size_t>(2 * k)] = nodes[static_cast<std::size_t>(2 * k + 1)] =
                  Node(k, n[2 * k + side]);
              nodes[static_cast<std::size_t>(2 * a)] = Node(a, i);
              nodes[static_cast<std::size_t>(2 * a + 1)] = Node(a, i + 1);
              nodes[static_cast<std::size_t>(2 * b)] = Node(b, j);
              nodes[static_cast<std::size_t>(2 * b + 1)] = Node(b, j + 1);
              CSolvElem* added = Append<CSolvElemBox>(e->owner, source.get(), nodes);
              added->remove_mark = 1;
            }
        }
    }
  }
  for (const auto& c : children_) c->AddSolarLoads(sun, flux, indexed);
}

}  // namespace modeller
