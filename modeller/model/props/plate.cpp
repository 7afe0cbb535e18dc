#include "modeller/model/props/plate.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
common::Persistent* MakePlate() { return new CProps_PLT; }
}  // namespace

const ClassInfo CProps_PLT::kClass{"CProps_PLT", &CModelProps::kClass, CProps_PLT::kSchema, true, &MakePlate};
namespace {
const common::ClassRegistration reg_plt(CProps_PLT::kClass);
}

CProps_PLT::CProps_PLT() : heatSource(new CProps_HS2) { SetDefaults(); }

CProps_PLT::CProps_PLT(const CProps_PLT& other) : CModelProps(other), heatSource(new CProps_HS2) { CopyFrom(other); }

void CProps_PLT::SetDefaults() {
  const DefaultDocSettings& d = GetDefaultDocSettings();
  thermalModel = kConjugate;
  thickness = 0.001;
  specifiedTemperature = CDependentPropImpl(293.15);
  for (double& k : conductivity) k = d.conductivity;
  inletTemperature = 293.15;
  thermalResistance = 0.05;
  flowRate = 5e-6;
  roughnessPlus = roughnessMinus = 0.001;
  emissivityPlus = emissivityMinus = d.emissivity;
  radiationEnabled = 1;
  solarAbsorptivity = d.solarAbsorptivity;
  heatSource->SetDefaults();
}

void CProps_PLT::CopyFrom(const CModelProps& other_set) {
  const auto* o = dynamic_cast<const CProps_PLT*>(&other_set);
  if (o == nullptr || o == this) return;
  thermalModel = o->thermalModel;
  thickness = o->thickness;
  specifiedTemperature = o->specifiedTemperature;
  for (int i = 0; i < 3; ++i) conductivity[i] = o->conductivity[i];
  inletTemperature = o->inletTemperature;
  thermalResistance = o->thermalResistance;
  flowRate = o->flowRate;
  roughnessPlus = o->roughnessPlus;
  roughnessMinus = o->roughnessMinus;
  emissivityPlus = o->emissivityPlus;
  emissivityMinus = o->emissivityMinus;
  radiationEnabled = o->radiationEnabled;
  solarAbsorptivity = o->solarAbsorptivity;
  heatSource->CopyFrom(*o->heatSource);
}

bool CProps_PLT::GetPower(CDependentPropImpl*& out) {
  return InnerSourcePower(thermalModel == kConjugate, *heatSource, out);
}

bool CProps_PLT::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  out = MakeSurfaceView(&emissivityMinus, &emissivityPlus);
  return true;
}

bool CProps_PLT::GetConductivity(ScalarView& out, bool smallest_non_zero) {
  const bool any = ConductivityView(conductivity, out, smallest_non_zero);
  return smallest_non_zero ? any : true;
}

bool CProps_PLT::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  Ref<CProps_PLT> copy = ConductingSolverCopy(*this, comp, placement, scale);
  const double normal[3] = {0.0, 0.0, 1.0};
  double n[3];
  common::ApplyAxisRotation(normal, placement.Rot, n);
  if (n[0] + n[1] + n[2] < 0.0) {
    // Mounted upside down: the + side now faces -z.
    std::swap(copy->roughnessPlus, copy->roughnessMinus);
    std::swap(copy->emissivityPlus, copy->emissivityMinus);
  }
  out.reset(copy.get());
  return true;
}

bool CProps_PLT::GetInnerProps(Ref<CModelProps>& out) {
  if (thermalModel != kConjugate) {
    out.reset();
    return false;
  }
  out.reset(heatSource.get());
  return true;
}

std::int32_t CProps_PLT::GetMaxTableSize() const {
  return std::max(heatSource->GetMaxTableSize(), DependentTableSize(specifiedTemperature));
}

bool CProps_PLT::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_PLT*>(&other);
  return o != nullptr && inletTemperature == o->inletTemperature && roughnessPlus == o->roughnessPlus &&
         roughnessMinus == o->roughnessMinus && thermalResistance == o->thermalResistance && flowRate == o->flowRate &&
         thermalModel == o->thermalModel && heatSource->IsEqual(*o->heatSource) &&
         // Values the base cannot see through a view.
         conductivity[0] == o->conductivity[0] && conductivity[1] == o->conductivity[1] &&
         conductivity[2] == o->conductivity[2] && specifiedTemperature.IsEqual(o->specifiedTemperature) &&
         radiationEnabled == o->radiationEnabled && emissivityPlus == o->emissivityPlus &&
         emissivityMinus == o->emissivityMinus;
}

std::string CProps_PLT::GetMaterialName() const {
  if (thermalModel != kConjugate) return {};
  return DescribeSolidMaterial(conductivity[0], conductivity[1], conductivity[2], 0.0, 0.0);
}

bool CProps_PLT::IsParamSupported(std::int32_t id) const { return ConductingParamSupported(conductivity, id); }

std::int32_t CProps_PLT::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  return id == param_ids::kPower ? heatSource->GetParamDependent(id, out) : 0;
}

std::int32_t CProps_PLT::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  return id == param_ids::kPower ? heatSource->SetParamDependent(id, value) : 0;
}

std::int32_t CProps_PLT::GetParam(std::int32_t id, double& out) const {
  return GetConductingParam(*heatSource, conductivity, id, out);
}

std::int32_t CProps_PLT::SetParam(std::int32_t id, double value) {
  if (id == param_ids::kPower) return heatSource->SetParam(id, value);
  if (id < param_ids::kConductivityX || id > param_ids::kConductivityZ || !(value >= 0.0)) return 0;
  const bool isotropic = conductivity[0] == conductivity[1] && conductivity[1] == conductivity[2];
  if (id == param_ids::kConductivityZ) {
    conductivity[2] = value;
  } else {
    conductivity[0] = conductivity[1] = value;
    if (id == param_ids::kConductivityX && isotropic) conductivity[2] = value;
  }
  return 1;
}

void CProps_PLT::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeF64(thickness);
    ar.writeI32(thermalModel);
    specifiedTemperature.WriteArchive(ar);
    for (double k : conductivity) ar.writeF64(k);
    for (double v : {inletTemperature, thermalResistance, flowRate, emissivityPlus, emissivityMinus, roughnessPlus,
                     roughnessMinus})
      ar.writeF64(v);
    ar.writeI32(radiationEnabled);
    ar.writeF64(solarAbsorptivity);
    ar.writeObject(heatSource.get());
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  SetDefaults();
  if (s >= 2) ReadBasePart(ar);
  CProps_HSx& hs = *heatSource;
  thickness = ar.readF64();
  thermalModel = ar.readI32();
  if (s < 2) ReadDependentPropFromDouble(ar, specifiedTemperature);
  else specifiedTemperature.ReadArchive(ar);
  for (double& k : conductivity) k = ar.readF64();
  conductivity[1] = conductivity[0];
  if (s < 2) {
    ReadDependentPropFromDouble(ar, hs.timePower);
  } else if (s <= 6) {
    hs.timePower.ReadArchive(ar);
    if (s >= 3) {
      inletTemperature = ar.readF64();
      thermalResistance = ar.readF64();
    }
    if (s >= 5) flowRate = ar.readF64();
  } else {
    inletTemperature = ar.readF64();
    thermalResistance = ar.readF64();
    flowRate = ar.readF64();
  }
  emissivityPlus = ar.readF64();
  emissivityMinus = ar.readF64();
  roughnessPlus = ar.readF64();
  roughnessMinus = ar.readF64();
  radiationEnabled = s >= 1 ? ar.readI32() : 1;
  solarAbsorptivity = s >= 4 ? ar.readF64() : 0.9;
  if (s == 6) {
    hs.tempPower.ReadArchive(ar);
    const bool time_mode = ar.readU8() != 0;
    hs.powerMode = time_mode ? CProps_HSx::kTime
                             : hs.tempPower.IsDependent() ? CProps_HSx::kTemperature : CProps_HSx::kConstant;
  } else if (s < 7) {
    hs.tempPower.SetFunction(nullptr);
    hs.tempPower.SetValue(hs.timePower.GetIndependentValue());
    hs.powerMode = hs.timePower.IsDependent() ? CProps_HSx::kTime : CProps_HSx::kConstant;
  } else {
    Ref<CProps_HSx> inner;
    ReadCounted(ar, inner);
    if (!inner) ar.fail(ArchiveCause::Generic, "a plate without its heat source");
    heatSource = inner;
  }
}

}  // namespace modeller
