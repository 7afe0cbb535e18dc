#include "modeller/model/props/shared_parts.hpp"

#include <cmath>

#include "common/model-base/transform.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

void TurnConductivity(const double conductivity[3], const CTransform& placement, double out[3]) {
  double turned[3];
  common::ApplyAxisRotation(conductivity, placement.Rot, turned);
  for (int i = 0; i < 3; ++i) out[i] = std::fabs(turned[i]);
}

bool InnerSourcePower(bool conducting, CProps_HSx& source, CDependentPropImpl*& out) {
  if (!conducting) {
    out = nullptr;
    return false;
  }
  return source.GetPower(out);
}

bool ConductingParamSupported(const double conductivity[3], std::int32_t id) {
  if (id == param_ids::kPower || id == param_ids::kConductivityX) return true;
  if (id == param_ids::kConductivityY || id == param_ids::kConductivityZ)
    return !(conductivity[0] == conductivity[1] && conductivity[1] == conductivity[2]);
  return false;
}

std::int32_t GetConductingParam(const CProps_HSx& source, const double conductivity[3], std::int32_t id, double& out) {
  if (id == param_ids::kPower) return source.GetParam(id, out);
  if (id < param_ids::kConductivityX || id > param_ids::kConductivityZ) return 0;
  out = conductivity[id - param_ids::kConductivityX];
  return 1;
}

void FilterRecord::Write(Archive& ar) const {
  ar.writeI32(flowSpec);
  pressureDropTable.WriteArchive(ar);
  for (double v : {velocity, pressureDrop, openRatio}) ar.writeF64(v);
}

void FilterRecord::Read(Archive& ar, bool with_table) const {
  if (with_table) {
    flowSpec = ar.readI32();
    pressureDropTable.ReadArchive(ar);
  } else {
    flowSpec = 1;
  }
  velocity = ar.readF64();
  pressureDrop = ar.readF64();
  openRatio = ar.readF64();
}

std::int32_t GetSideParam(const CModelProps& set, const CDependentPropImpl& gauge_pressure, std::int32_t id,
                          double& out) {
  if (id != param_ids::kAmbientPressure) return set.CModelProps::GetParam(id, out);
  IModelDocument* doc = set.GetDocument();
  if (doc == nullptr || !doc->HasGlobalSettings()) return 0;
  out = gauge_pressure.GetIndependentValue() + doc->GetAmbientPressure();
  return 1;
}

}  // namespace modeller
