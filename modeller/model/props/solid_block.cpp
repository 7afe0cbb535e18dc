#include "modeller/model/props/solid_block.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
common::Persistent* MakeSolidBlock() { return new CProps_SBL; }
}  // namespace

const ClassInfo CProps_SBL::kClass{"CProps_SBL", &CModelProps::kClass, CProps_SBL::kSchema, true, &MakeSolidBlock};
namespace {
const common::ClassRegistration reg_sbl(CProps_SBL::kClass);
}

double DependentValueAtZero(const CDependentPropImpl& value) {
  const CPieceLinearFunc* f = value.GetFunction();
  if (!value.IsDependent() || f == nullptr || f->GetCount() == 0) return value.GetIndependentValue();
  const auto& p = f->Points();
  if (0.0 <= p.front().argument) return p.front().value;
  if (0.0 >= p.back().argument) return p.back().value;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (p[i].argument >= 0.0) {
      const double span = p[i].argument - p[i - 1].argument;
      if (span <= 0.0) return p[i].value;
      return p[i - 1].value + (p[i].value - p[i - 1].value) * (0.0 - p[i - 1].argument) / span;
    }
  }
  return p.back().value;
}

bool ConductivityView(double k[3], ScalarView& out, bool smallest_non_zero) {
  int pick = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (smallest_non_zero) {
      if (k[axis] != 0.0 && (pick < 0 || k[axis] <= k[pick])) pick = axis;
    } else if (pick < 0 || k[axis] >= k[pick]) {
      pick = axis;
    }
  }
  const bool all_zero = k[0] == 0.0 && k[1] == 0.0 && k[2] == 0.0;
  out = MakeScalarView(&k[all_zero || pick < 0 ? 0 : pick]);
  return !all_zero;
}

CProps_SBL::CProps_SBL() : heatSource(new CProps_HS3) { SetDefaults(); }

CProps_SBL::CProps_SBL(const CProps_SBL& other) : CModelProps(other), heatSource(new CProps_HS3) {
  CopyFrom(other);
}

void CProps_SBL::SetDefaults() {
  const DefaultDocSettings& d = GetDefaultDocSettings();
  blockType = kConducting;
  specifiedTemperature = CDependentPropImpl(293.15);
  for (double& k : conductivity) k = d.conductivity;
  conductivityCurve = CDependentPropImpl(d.conductivity);
  initialTemperature = 293.15;
  density = CDependentPropImpl(d.density);
  heatCapacity = CDependentPropImpl(d.heatCapacity);
  inletTemperature = 293.15;
  thermalResistance = 0.05;
  liquidFlowRate = 1e-4;
  emissivity = d.emissivity;
  radiationEnabled = 1;
  resistorType = -1;
  resistorOrientation = 0;
  junctionBoard = junctionCase = junctionSide = 0.0;
  solarAbsorptivity = d.solarAbsorptivity;
  maxTemperature = 573.15;
  heatSource->SetDefaults();
  extraSwitch = 0;
  extraValue = 27135;
}

void CProps_SBL::InitForDocument(IModelDocument& doc) {
  if (doc.HasGlobalSettings()) initialTemperature = doc.GetAmbientTemperature();
}

void CProps_SBL::CopyFrom(const CModelProps& other_set) {
  const auto* o = dynamic_cast<const CProps_SBL*>(&other_set);
  if (o == nullptr || o == this) return;
  blockType = o->blockType;
  specifiedTemperature = o->specifiedTemperature;
  for (int i = 0; i < 3; ++i) conductivity[i] = o->conductivity[i];
  conductivityCurve = o->conductivityCurve;
  initialTemperature = o->initialTemperature;
  density = o->density;
  heatCapacity = o->heatCapacity;
  inletTemperature = o->inletTemperature;
  thermalResistance = o->thermalResistance;
  liquidFlowRate = o->liquidFlowRate;
  emissivity = o->emissivity;
  radiationEnabled = o->radiationEnabled;
  resistorType = o->resistorType;
  resistorOrientation = o->resistorOrientation;
  junctionBoard = o->junctionBoard;
  junctionCase = o->junctionCase;
  junctionSide = o->junctionSide;
  solarAbsorptivity = o->solarAbsorptivity;
  maxTemperature = o->maxTemperature;
  heatSource->CopyFrom(*o->heatSource);
  extraSwitch = o->extraSwitch;
  extraValue = o->extraValue;
}

bool CProps_SBL::GetPower(CDependentPropImpl*& out) {
  return InnerSourcePower(blockType == kConducting, *heatSource, out);
}

bool CProps_SBL::GetInnerProps(Ref<CModelProps>& out) {
  if (blockType != kConducting) {
    out.reset();
    return false;
  }
  out.reset(heatSource.get());
  return true;
}

bool CProps_SBL::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  out = MakeSurfaceView(&emissivity, &emissivity);
  return true;
}

bool CProps_SBL::CanDisableRadiation() const {
  switch (blockType) {
    case kConducting: return !(IsConductivityZero() && !conductivityCurve.IsDependent());
    case kLiquidCooled: return true;
    default: return false;
  }
}

bool CProps_SBL::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  out.reset(ConductingSolverCopy(*this, comp, placement, scale).get());
  return true;
}

std::int32_t CProps_SBL::GetMaxTableSize() const {
  return std::max({heatSource->GetMaxTableSize(), DependentTableSize(heatCapacity), DependentTableSize(density),
                   DependentTableSize(conductivityCurve), DependentTableSize(specifiedTemperature)});
}

bool CProps_SBL::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_SBL*>(&other);
  return o != nullptr && conductivityCurve.IsEqual(o->conductivityCurve) && inletTemperature == o->inletTemperature &&
         thermalResistance == o->thermalResistance && liquidFlowRate == o->liquidFlowRate &&
         blockType == o->blockType && resistorType == o->resistorType &&
         resistorOrientation == o->resistorOrientation && junctionBoard == o->junctionBoard &&
         junctionCase == o->junctionCase && solarAbsorptivity == o->solarAbsorptivity &&
         junctionSide == o->junctionSide && maxTemperature == o->maxTemperature &&
         heatSource->IsEqual(*o->heatSource) && extraSwitch == o->extraSwitch && extraValue == o->extraValue &&
         // Values the base cannot see through a view.
         conductivity[0] == o->conductivity[0] && conductivity[1] == o->conductivity[1] &&
         conductivity[2] == o->conductivity[2] && specifiedTemperature.IsEqual(o->specifiedTemperature) &&
         density.IsEqual(o->density) && heatCapacity.IsEqual(o->heatCapacity) &&
         initialTemperature == o->initialTemperature && emissivity == o->emissivity &&
         radiationEnabled == o->radiationEnabled;
}

std::string CProps_SBL::GetMaterialName() const {
  double k[3] = {conductivity[0], conductivity[1], conductivity[2]};
  if (conductivityCurve.IsDependent()) k[0] = k[1] = k[2] = DependentValueAtZero(conductivityCurve);
  std::string name =
      DescribeSolidMaterial(k[0], k[1], k[2], DependentValueAtZero(density), DependentValueAtZero(heatCapacity));
  return name.empty() ? "Unknown" : name;
}

bool CProps_SBL::IsParamSupported(std::int32_t id) const { return ConductingParamSupported(conductivity, id); }

std::int32_t CProps_SBL::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  return id == param_ids::kPower ? heatSource->GetParamDependent(id, out) : 0;
}

std::int32_t CProps_SBL::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  return id == param_ids::kPower ? heatSource->SetParamDependent(id, value) : 0;
}

std::int32_t CProps_SBL::GetParam(std::int32_t id, double& out) const {
  return GetConductingParam(*heatSource, conductivity, id, out);
}

std::int32_t CProps_SBL::SetParam(std::int32_t id, double value) {
  if (id == param_ids::kPower) return heatSource->SetParam(id, value);
  if (id < param_ids::kConductivityX || id > param_ids::kConductivityZ || !(value >= 0.0)) return 0;
  if (id == param_ids::kConductivityX && conductivity[0] == conductivity[1] && conductivity[1] == conductivity[2]) {
    conductivity[0] = conductivity[1] = conductivity[2] = value;
  } else {
    conductivity[id - 10] = value;
  }
  return 1;
}

void CProps_SBL::SetDefaultMaterial() {
  conductivity[0] = conductivity[1] = conductivity[2] = 2.0;
  density = CDependentPropImpl(1900.0);
  heatCapacity = CDependentPropImpl(2500.0);
}

bool CProps_SBL::IsDefaultMaterial() const {
  return conductivity[0] == 2.0 && conductivity[1] == 2.0 && conductivity[2] == 2.0 && !density.IsDependent() &&
         density.GetIndependentValue() == 1900.0 && !heatCapacity.IsDependent() &&
         heatCapacity.GetIndependentValue() == 2500.0;
}

void CProps_SBL::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeI32(blockType);
    specifiedTemperature.WriteArchive(ar);
    for (double k : conductivity) ar.writeF64(k);
    ar.writeF64(initialTemperature);
    density.WriteArchive(ar);
    heatCapacity.WriteArchive(ar);
    for (double v : {inletTemperature, thermalResistance, liquidFlowRate, emissivity}) ar.writeF64(v);
    ar.writeI32(radiationEnabled);
    conductivityCurve.WriteArchive(ar);
    ar.writeI32(resistorType);
    ar.writeI32(resistorOrientation);
    for (double v : {junctionBoard, junctionCase, solarAbsorptivity, junctionSide, maxTemperature}) ar.writeF64(v);
    ar.writeObject(heatSource.get());
    ar.writeI32(extraSwitch);
    ar.writeI32(extraValue);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  SetDefaults();
  if (s >= 2) ReadBasePart(ar);
  CProps_HSx& hs = *heatSource;
  blockType = ar.readI32();
  if (s < 2) ReadDependentPropFromDouble(ar, specifiedTemperature);
  else specifiedTemperature.ReadArchive(ar);
  for (double& k : conductivity) k = ar.readF64();
  if (s < 2) ReadDependentPropFromDouble(ar, hs.timePower);
  else if (s < 12) hs.timePower.ReadArchive(ar);
  if (s >= 2) initialTemperature = ar.readF64();
  if (s < 14) {
    ReadDependentPropFromDouble(ar, density);
    ReadDependentPropFromDouble(ar, heatCapacity);
  } else {
    density.ReadArchive(ar);
    heatCapacity.ReadArchive(ar);
  }
  if (s >= 3) {
    inletTemperature = ar.readF64();
    thermalResistance = ar.readF64();
  }
  liquidFlowRate = s >= 8 ? ar.readF64() : 1e-4;
  emissivity = ar.readF64();
  radiationEnabled = s >= 1 ? ar.readI32() : 1;
  if (s >= 4) conductivityCurve.ReadArchive(ar);
  else conductivityCurve = CDependentPropImpl(conductivity[0]);
  if (s >= 5) {
    resistorType = ar.readI32();
    resistorOrientation = ar.readI32();
  }
  if (s >= 6) {
    junctionBoard = ar.readF64();
    junctionCase = ar.readF64();
  }
  solarAbsorptivity = s >= 7 ? ar.readF64() : 0.9;
  junctionSide = s >= 9 ? ar.readF64() : 0.0;
  if (s == 10 || s == 11) {
    hs.tempPower.ReadArchive(ar);
    const bool time_mode = ar.readU8() != 0;
    hs.powerMode = time_mode ? CProps_HSx::kTime
                             : hs.tempPower.IsDependent() ? CProps_HSx::kTemperature : CProps_HSx::kConstant;
  } else if (s < 12) {
    hs.tempPower.SetFunction(nullptr);
    hs.tempPower.SetValue(hs.timePower.GetIndependentValue());
    hs.powerMode = hs.timePower.IsDependent() ? CProps_HSx::kTime : CProps_HSx::kConstant;
  }
  maxTemperature = s >= 11 ? ar.readF64() : 573.15;
  if (s >= 12) {
    Ref<CProps_HSx> inner;
    ReadCounted(ar, inner);
    if (!inner) ar.fail(ArchiveCause::Generic, "a solid block without its heat source");
    heatSource = inner;
  }
  if (s >= 13) {
    ar.readI32();  // the first trailing member is reset by every load
    extraValue = ar.readI32();
  }
  extraSwitch = 0;
}

}  // namespace modeller
