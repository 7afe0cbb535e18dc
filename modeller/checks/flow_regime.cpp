#include <cmath>

#include "common/model-base/geometry.hpp"
#include "modeller/checks/misc_warning_rules.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller::misc_warnings {

namespace {

constexpr double kLaminarLimit = 2300.0;     // Reynolds number
constexpr double kNaturalLimit = 1e8;        // Rayleigh-like number of the natural estimate
constexpr double kNaturalHeatFactor = 0.135;
constexpr double kWaterHeatCapacity = 4200.0;

double ShapeArea(const CNodeObj& node) {
  const CCompObj* comp = const_cast<CNodeObj&>(node).AsCompObj();
  const CCompGeom* geom = comp ? comp->GetGeometry() : nullptr;
  return geom ? geom->GetSurfaceArea() : 0.0;
}

}  // namespace

double SumSurfaceAreas(const CGroupObj& group) {
  double sum = 0.0;
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
    CNodeObj* child = group.GetChildAt(i);
    if (!child) continue;
    if (CGroupObj* sub = child->AsGroupObj()) sum += SumSurfaceAreas(*sub);
    else if (child->AsCompObj()) sum += ShapeArea(*child);
  }
  return sum;
}

double HeatedArea(const CCompObj& node, GroupAreas& sums) {
  CGroupObj* parent = node.GetParent();
  if (!parent) return ShapeArea(node);
  const CGroupObj* group = parent->AsParametric() && parent->GetParent() ? parent->GetParent() : parent;
  auto [at, added] = sums.try_emplace(group, 0.0);
  if (added) at->second = SumSurfaceAreas(*group);
  return at->second;
}

std::string EstimatedRegime(const CGlobalSettings& global, const double extent[3], double fastest, double power,
                            double area) {
  const double nu = global.GetKinematicViscosity();
  if (!(nu > 0.0)) return {};
  int estimates = 0;
  bool turbulent = false;
  if (fastest > 0.0) {
    const double smallest = std::min({std::fabs(extent[0]), std::fabs(extent[1]), std::fabs(extent[2])});
    turbulent = smallest * fastest / nu > kLaminarLimit;
    ++estimates;
  }
  const double* g = global.fGVector;
  const double g_abs = std::hypot(g[0], g[1], g[2]);
  const double k = global.GetFluidConductivity();
  if (power > 0.0 && area > 0.0 && g_abs > 0.0 && k > 0.0) {
    const double height = std::fabs(extent[common::DominantAxis({g[0], g[1], g[2]})]);
    const double c = global.nMediumType == 0   ? global.Gas_fHeatCapacity
                     : global.nMediumType == 1 ? global.Liq_fHeatCapacity
                                               : kWaterHeatCapacity;
    const double t = global.fTemperature;
    const double prandtl = c * nu * global.GetDensity() / k;
    const double rise = std::pow(power / area / k / kNaturalHeatFactor, 0.75) * std::pow(nu * nu * t / (g_abs * prandtl), 0.25);
    const bool natural = height * height * height * g_abs * rise / (nu * nu * t) > kNaturalLimit;
    turbulent = estimates == 0 ? natural : (turbulent || natural);
    ++estimates;
  }
  if (estimates == 0) return {};
  return turbulent ? "turbulent" : "laminar";
}

}  // namespace modeller::misc_warnings
