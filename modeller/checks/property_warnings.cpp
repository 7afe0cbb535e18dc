#include "modeller/checks/property_warnings.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "modeller/checks/finding_helpers.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {

constexpr int kVelocityCategory = 25;
constexpr double kVelocityConflict = 1000.0;  // m/s
constexpr double kLowestConductivity = 0.001;  // W/(m K)
constexpr std::uint32_t kNotChecked = 0x100000;



// The points of the fan curve in force, or null for a constant flow.
const CPieceLinearFunc* FanCurve(const CProps_FANx& fan) {
  switch (fan.curveKind) {
    case 1: return fan.flowRate.GetFunction();
    case 2: return fan.objectFlow.GetFunction();
    case 3: return fan.timeFlow.GetFunction();
    default: return nullptr;
  }
}

}  // namespace

FanVelocityCounts CheckFanVelocities(const CPreprocModelData& data, CModelErrorSettings& settings,
                                     const common::CUnitsTable& units) {
  FanVelocityCounts counts;
  const CNodeObj* path_root = data.GetPathRoot();
  const common::CUnitDef& unit = units.Category(kVelocityCategory).CurrentUnit();
  for (const auto& o : data.Objects()) {
    const CCompObj* node = o->GetNode();
    if (!node || node->HasFlags(kNotChecked) || (o->GetPropsKind() != kPropsFAN && o->GetPropsKind() != kPropsEFN))
      continue;
    const auto* fan = dynamic_cast<const CProps_FANx*>(node->GetProps());  // the fan's curve
    if (!fan || fan->failedFan != 0) continue;
    const CNodeObj* shown = ReportedNode(node);
    const std::string path = GetNodePath(shown, path_root, true);
    const double area = node->GetGeometry() ? node->GetGeometry()->GetSurfaceArea() * 0.5 : 0.0;
    // A curve's points warn from the threshold up; a single value also when it is zero.
    const auto judge = [&](double v, bool zero_warns) {
      if (std::fabs(v) >= kVelocityConflict) {
        auto c = std::make_shared<CCompPropsConflict>();
        c->objectPath = path;
        c->objectName = shown->GetName();
        c->code = 21;
        c->text = "Velocity of the Fan '" + shown->GetName() + "' , " + FormatSignificant7(unit.FromSI(std::fabs(v), false)) + " " +
                  unit.name + ", is bigger than velocity maximum, " + FormatSignificant7(unit.FromSI(kVelocityConflict, false)) +
                  " " + unit.name + ".";
        AddError(settings, std::move(c));
        ++counts.conflicts;
      } else if (std::fabs(v) >= settings.maxFanVelocity || (zero_warns && v == 0.0)) {
        auto w = std::make_shared<CPropsFanVWarning>();
        w->objectPath = path;
        w->value = v;
        AddError(settings, std::move(w));
        ++counts.warnings;
      }
    };
    const bool by_flow = fan->flowSpec == 0;
    // A face without area has no velocity: its zero size is a conflict of its own.
    if (by_flow && !(area > 0.0)) continue;
    const CPieceLinearFunc* curve = by_flow ? FanCurve(*fan) : nullptr;
    if (curve) {
      for (const TPlfPoint& p : curve->Points()) judge(p.value / area, false);
      continue;
    }
    judge(by_flow ? fan->ActiveFlow().GetIndependentValue() / area : fan->flowSpec == 1 ? fan->velocity : 1.0, true);
  }
  return counts;
}

std::int32_t CheckConductivities(const CPreprocModelData& data, CModelErrorSettings& settings) {
  std::int32_t warnings = 0;
  const CNodeObj* path_root = data.GetPathRoot();
  for (const auto& o : data.Objects()) {
    const CCompObj* node = o->GetNode();
    CModelProps* set = node ? node->GetProps() : nullptr;
    if (!set) continue;
    const std::string path = GetNodePath(node, path_root, true);
    const auto warn = [&](double value) {
      auto w = std::make_shared<CPropsTCWarning>();
      w->objectPath = path;
      w->value = value;
      AddError(settings, std::move(w));
      ++warnings;
    };
    ScalarView largest, smallest;
    if (set->GetConductivity(largest, false) && largest && largest->Get() >= settings.maxConductivity)
      warn(largest->Get());
    if (set->GetConductivity(smallest, true) && smallest) {
      const double k = smallest->Get();
      if (k > 0.0 && k <= kLowestConductivity) warn(k);
    }
    CDependentPropImpl* power = nullptr;
    if (set->IsConductivityZero() && set->GetPower(power) && power && !power->IsDependent() &&
        power->GetIndependentValue() != 0.0) {
      auto w = std::make_shared<CPropsMiscWarning>();
      w->text = "Object " + path + " has power and zero thermal conductivity";
      AddError(settings, std::move(w));
      ++warnings;
    }
  }
  return warnings;
}

}  // namespace modeller
