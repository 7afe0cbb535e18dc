#include "modeller/objects/parametric/led.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

const ClassInfo CLedLayout::kClass = common::ClassOf<CLedLayout>("CLedLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CLedObj::kClass = common::ClassOf<CLedObj>("CLedObj", &CParametricObj::kClass, kSchema);

void CLedLayout::SetDefaults(IModelDocument*) {
  size[0] = size[1] = size[2] = 0.003;
  model = 0;
  rJunctionBoard = rJunctionCase = 20.0;
  rJunctionSide = 0.0;
  current = 0.2;
  voltage = CDependentPropImpl(2.0);
  efficiency = 25.0;
}

void CLedLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  const double origin[3] = {0, 0, 0};
  Ref<CModelProps> set(CreateModelProps(kPropsRES));
  auto* resistor = static_cast<CProps_RES*>(set.get());
  resistor->resistorModel = 3;
  resistor->rJunctionBoard = rJunctionBoard;
  resistor->rJunctionCase = rJunctionCase;
  resistor->rJunctionSide = rJunctionSide;
  Ref<CCompObj> body = MakePart(set.get(), kGeomBox, owner.GetName(), size, origin);
  CProps_HSx& heat = *resistor->heatSource;
  const double f = HeatFraction();
  if (!voltage.IsDependent()) {
    heat.SetPower(voltage.GetIndependentValue() * f);
  } else {
    // The power follows the voltage's curve at the temperature a probe reads at the LED's centre.
    heat.tempPower.AssignScaled(voltage, f, 1.0);
    const double centre[3] = {size[0] / 2, size[1] / 2, size[2] / 2}, point[3] = {0, 0, 0};
    Ref<CCompObj> probe = MakePart(CreateModelProps(kPropsMPO), kGeomPoint, "Monitor Probe", point, centre);
    heat.tempPower.SetObject(0, probe.get());
    heat.tempPower.SetConstantT2(0.0);
    heat.tempPower.SetMode(1);
    heat.powerMode = CProps_HSx::kTemperature;
    owner.AppendChild(probe.get());
  }
  owner.AppendChild(body.get());
  states.Restore(true);
  owner.SetFlags(kNoDisassembleFlag, 0);
}

bool CLedLayout::GetExtent(double& x, double& y, double& z) const {
  x = y = z = 0.0001;
  return true;
}

bool CLedLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CLedLayout*>(&other);
  return o != nullptr && size[0] == o->size[0] && size[1] == o->size[1] && size[2] == o->size[2] && model == o->model &&
         rJunctionBoard == o->rJunctionBoard && rJunctionCase == o->rJunctionCase &&
         rJunctionSide == o->rJunctionSide && current == o->current && efficiency == o->efficiency &&
         voltage.IsEqual(o->voltage);
}

void CLedLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    for (double v : size) ar.writeF64(v);
    ar.writeI32(model);
    ar.writeF64(rJunctionBoard);
    ar.writeF64(rJunctionCase);
    ar.writeF64(current);
    voltage.WriteArchive(ar);
    ar.writeF64(efficiency);
    ar.writeF64(rJunctionSide);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  SerializeBaseTag(ar);
  for (double& v : size) v = ar.readF64();
  model = ar.readI32();
  rJunctionBoard = ar.readF64();
  rJunctionCase = ar.readF64();
  current = ar.readF64();
  voltage.ReadArchive(ar);
  efficiency = ar.readF64();
  rJunctionSide = schema >= 1 ? ar.readF64() : 1e10;
  // Sizes within the largest model, resistances as a compact package's, the efficiency a per
  // cent; the object names the failure.
  constexpr double kL = common::kMaxModelLength;
  common::RequireEachInRange(ar, "",
                             {{{"Size X", 0, kL}, size[0]},
                              {{"Size Y", 0, kL}, size[1]},
                              {{"Size Z", 0, kL}, size[2]},
                              {{"Junction to board resistance", 0, 1e12}, rJunctionBoard},
                              {{"Junction to case resistance", 0, 1e12}, rJunctionCase},
                              {{"Junction to side resistance", 0, 1e12}, rJunctionSide},
                              {{"Current", 0, 1e6}, current},
                              {{"Voltage", 0, 1e7}, voltage.GetIndependentValue()},
                              {{"Voltage (table)", 0, 1e7}, GetDependentPropMin(voltage, false)},
                              {{"Voltage (table)", 0, 1e7}, GetDependentPropMax(voltage, false)},
                              {{"Efficiency", 0, 100}, efficiency}});
  RequireArgumentsInOrder(ar, "Voltage (table)", voltage);
}

void CLedObj::GetSize(double out[3]) const {
  const CLedLayout* layout = Layout();
  for (int a = 0; a < 3; ++a) out[a] = layout != nullptr ? layout->size[a] : 0.0;
}

void CLedObj::SetSize(const double size[3]) {
  CLedLayout* layout = Layout();
  if (layout == nullptr) return;
  for (int a = 0; a < 3; ++a) layout->size[a] = size[a];
  Rebuild();
}

}  // namespace modeller
