#include "modeller/objects/datacentre/cool_mdl_layout.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

namespace cool_ranges {
// A cooling unit's stored values (SI), each with its range.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange kSize[3] = {{"Size Z", 0, kL}, {"Size Y", 0, kL}, {"Size X", 0, kL}};
constexpr common::ValueRange kLaw[8] = {{"Supply rise per 5 K", -1e5, 1e5}, {"Flow rate", 0, 1e4},
                                        {"Return temperature", 0, 1e5},     {"Supply temperature", 0, 1e5},
                                        {"First return temperature", 0, 1e5}, {"Second return temperature", 0, 1e5},
                                        {"First heat", 0, 1e9},             {"Second heat", 0, 1e9}};
constexpr common::ValueRange kSupplyT{"Constant supply temperature", 0, 1e5}, kThermostatT{"Thermostat temperature", 0, 1e5};
}  // namespace cool_ranges

bool ReadSwitch(Archive& ar) { return ar.readU8() != 0; }
void WriteSwitch(Archive& ar, bool v) { ar.writeU8(v ? 1 : 0); }

const ClassInfo CCoolMdlLayout::kClass =
    common::ClassOf<CCoolMdlLayout>("CCoolMdlLayout", &CObjLayout::kClass, kSchema);

std::int32_t DCKindNameId(std::int32_t kind) {
  switch (kind) {
    case dc_kinds::kCrac: return 5349;
    case dc_kinds::kCoolingDevice: return 5350;
    case dc_kinds::kRack: return 5351;
    case dc_kinds::kTile: return 5367;
    default: return 5348;
  }
}

const char* DCKindName(std::int32_t kind) {
  switch (kind) {
    case dc_kinds::kCrac: return "CRAC";
    case dc_kinds::kCoolingDevice: return "Cooling Device";
    case dc_kinds::kRack: return "Rack";
    case dc_kinds::kTile: return "Tile";
    default: return "Unknown";
  }
}

void CCoolMdlLayout::SerializeFields(Archive& ar) {
  if (ar.isStoring()) {
    for (double v : {sizeZ, sizeY, sizeX}) ar.writeF64(v);
    WriteSwitch(ar, useOperatingPoint);
    WriteSwitch(ar, turnedOff);
    for (double v : {supplyRisePer5, flowRate, opReturnT, opSupplyT, pointReturnT[0], pointReturnT[1], pointHeat[0],
                     pointHeat[1]})
      ar.writeF64(v);
    WriteSwitch(ar, constantSupplyT);
    ar.writeF64(supplyT);
    WriteSwitch(ar, thermostatControl);
    ar.writeF64(thermostatT);
    ar.writeU32(colour);
    return;
  }
  {
    int i = 0;
    for (double* v : {&sizeZ, &sizeY, &sizeX}) *v = common::ReadInRange(ar, cool_ranges::kSize[i++]);
  }
  useOperatingPoint = ReadSwitch(ar);
  turnedOff = ReadSwitch(ar);
  {
    int i = 0;
    for (double* v : {&supplyRisePer5, &flowRate, &opReturnT, &opSupplyT, &pointReturnT[0], &pointReturnT[1],
                      &pointHeat[0], &pointHeat[1]})
      *v = common::ReadInRange(ar, cool_ranges::kLaw[i++]);
  }
  constantSupplyT = ReadSwitch(ar);
  supplyT = common::ReadInRange(ar, cool_ranges::kSupplyT);
  thermostatControl = ReadSwitch(ar);
  thermostatT = common::ReadInRange(ar, cool_ranges::kThermostatT);
  colour = ar.readU32();
}

void CCoolMdlLayout::serialize(Archive& ar) {
  if (ar.isLoading()) common::CheckObjectSchema(ar, kSchema);
  SerializeBaseTag(ar);
  SerializeFields(ar);
}

void CCoolMdlLayout::SerializeCoolBase(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, kClass);
  } else {
    const Archive::ClassTag tag = common::ReadClassTag(ar, kClass);
    if (tag.info != &kClass)
      ar.fail(common::ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CCoolMdlLayout\" belongs");
    if (tag.schema > kSchema) ar.fail(common::ArchiveCause::BadSchema, "CCoolMdlLayout");
  }
  SerializeBaseTag(ar);
  SerializeFields(ar);
}

bool CCoolMdlLayout::IsEqualBase(const CCoolMdlLayout& o) const {
  return useOperatingPoint == o.useOperatingPoint && turnedOff == o.turnedOff && constantSupplyT == o.constantSupplyT &&
         thermostatControl == o.thermostatControl && sizeZ == o.sizeZ && sizeY == o.sizeY && sizeX == o.sizeX &&
         opReturnT == o.opReturnT && opSupplyT == o.opSupplyT && supplyRisePer5 == o.supplyRisePer5 &&
         pointReturnT[0] == o.pointReturnT[0] && pointReturnT[1] == o.pointReturnT[1] &&
         pointHeat[0] == o.pointHeat[0] && pointHeat[1] == o.pointHeat[1] && flowRate == o.flowRate &&
         supplyT == o.supplyT && thermostatT == o.thermostatT && colour == o.colour;
}

bool CCoolMdlLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CCoolMdlLayout*>(&other);
  return o != nullptr && IsEqualBase(*o);
}

bool CCoolMdlLayout::GetExtent(double& x, double& y, double& z) const {
  double m[3];
  GetMinSize(nullptr, m);
  x = m[0];
  y = m[1];
  z = m[2];
  return true;
}

void CCoolMdlLayout::GetMinSize(const IModelDocument* document, double out[3]) const {
  out[0] = out[1] = out[2] = GetModelTolerance(document);
}

bool CCoolMdlLayout::IsSizeValid(int axis, const IModelDocument* document) const {
  double m[3];
  GetMinSize(document, m);
  const double size[3] = {sizeX, sizeY, sizeZ};
  return axis >= 0 && axis < 3 && !(size[axis] < m[axis]);
}

void CCoolMdlLayout::OnChildAppearanceChanged(CNodeObj* child) {
  CCompObj* comp = child != nullptr ? child->AsCompObj() : nullptr;
  common::CVisualProps* visual = comp != nullptr ? comp->GetVisualProps() : nullptr;
  // Per-face and textured paint stays on the child; a plain colour becomes the unit's.
  if (visual != nullptr && visual->AsColored() != nullptr) colour = visual->GetColor();
}

void CCoolMdlLayout::ApplyColourToBody(CGroupObj& owner) const {
  if (owner.GetChildCount() == 0) return;
  CCompObj* first = owner.GetChildAt(0)->AsCompObj();
  auto* faced = first != nullptr ? dynamic_cast<common::CVisualPropsFaced*>(first->GetVisualProps()) : nullptr;
  if (faced == nullptr) return;
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side)
      if (faced->GetFace(axis, side).textured == 0) faced->SetFaceColor(axis, side, colour);
}

SupplyLaw ComputeSupplyLaw(const CCoolMdlLayout& l) {
  SupplyLaw law;
  if (l.constantSupplyT) {
    law.supply = l.supplyT;
    law.valid = l.supplyT > 0;
    return law;
  }
  law.thermostat = l.thermostatControl ? l.thermostatT : 0;
  if (l.useOperatingPoint) {
    law.returnT = l.opReturnT;
    law.supply = l.opSupplyT;
    law.risePer5 = l.supplyRisePer5;
  } else {
    const double u = l.flowRate;
    if (!(u != 0) || !std::isfinite(u)) return law;  // no flow: nothing is conditioned
    const double c = kAirDensity * kAirHeatCapacity * u;
    law.returnT = l.pointReturnT[0];
    law.supply = law.returnT - l.pointHeat[0] / c;
    const double supply2 = l.pointReturnT[1] - l.pointHeat[1] / c;
    const double span = law.returnT - l.pointReturnT[1];
    law.risePer5 = span != 0 ? (law.supply - supply2) * 5 / span : 0;
  }
  law.valid = std::isfinite(law.supply) && std::isfinite(law.returnT) && std::isfinite(law.risePer5) && law.supply > 0;
  return law;
}

}  // namespace modeller
