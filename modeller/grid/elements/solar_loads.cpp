// The sun's heat on the faces it sees: per cell-sized patch of every exposed face of every
// sunlit element a ray towards the sun through the elements of the same grid block, the absorbed
// power a flat heat source on the patch. The sources carry the removal mark, so the next run's
// preparation deletes them before they are made again.
#include <cmath>

#include "common/model-base/geometry.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/model/geometry/kind_rules.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {
namespace {

// Whether the set's kind and type take solar load at all; `absorptivity` is its absorptivity.
bool TakesSunlight(CModelProps* set, double& absorptivity) {
  ScalarView view;
  if (set == nullptr || !set->GetSolarAbsorptivity(view) || !view) return false;
  absorptivity = view->Get();
  // Only the conducting type of solids, porous volumes and plates warms up.
  if (const auto* s = dynamic_cast<const CProps_SBL*>(set)) return s->blockType == 1;
  if (const auto* s = dynamic_cast<const CProps_PVR*>(set)) return s->thermalModel == 1;
  if (const auto* s = dynamic_cast<const CProps_PLT*>(set)) return s->thermalModel == 1;
  if (const auto* s = dynamic_cast<const CProps_EWP*>(set)) {
    switch (s->wallType) {
      case CProps_EWP::kTemperature: return false;
      case CProps_EWP::kHeatFlux: return !s->heatFlux.IsZero();
      case CProps_EWP::kPower: return !s->power.IsZero();
      default: return true;
    }
  }
  return true;
}

bool IsBody(const CSolvElem& e) { return !e.IsNonRect() && !e.IsSurface(); }

}  // namespace

void CSolvElemsContainer::AddSolarLoads(const double sun[3], double flux) {
  if (grid_ != nullptr && parent_ != nullptr) {
    const TPoint3D d{sun[0], sun[1], sun[2]};
    const double factor[3] = {std::fabs(sun[0]), std::fabs(sun[1]), std::fabs(sun[2])};
    const std::size_t count = elements_.size();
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
              const TPoint3D centre{c[0], c[1], c[2]};
              // The ray leaves through the element itself: the face looks away from the sun.
              if (RayHitsBox(centre, d, column, false)) continue;
              double transmission = 1.0;
              bool shaded = false;
              for (std::size_t jf = 0; jf < count && !shaded; ++jf) {
                const CSolvElem* f = elements_[jf].get();
                if (jf == ie || f == nullptr || !IsBody(*f) || !f->props) continue;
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
  for (const auto& c : children_) c->AddSolarLoads(sun, flux);
}

}  // namespace modeller
