#include "modeller/model/props/porous_volume.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

namespace {
common::Persistent* MakePorousVolume() { return new CProps_PVR; }
}  // namespace

const ClassInfo CProps_PVR::kClass{"CProps_PVR", &CModelProps::kClass, CProps_PVR::kSchema, true, &MakePorousVolume};
namespace {
const common::ClassRegistration reg_pvr(CProps_PVR::kClass);
}

CProps_PVR::CProps_PVR() : heatSource(new CProps_HS3) { SetDefaults(); }

CProps_PVR::CProps_PVR(const CProps_PVR& other) : CModelProps(other), heatSource(new CProps_HS3) { CopyFrom(other); }

void CProps_PVR::SetDefaults() {
  const DefaultDocSettings& d = GetDefaultDocSettings();
  thermalModel = 1;
  objectType = kCustom;
  specifiedTemperature = CDependentPropImpl(293.15);
  conductivity[0] = conductivity[1] = conductivity[2] = 0.26;
  conductivityTable = CDependentPropImpl(0.26);
  initialTemperature = specifiedTemperature.GetIndependentValue();
  density = CDependentPropImpl(d.density);
  heatCapacity = CDependentPropImpl(d.heatCapacity);
  emissivity = d.emissivity;
  radiationEnabled = 1;
  solarAbsorptivity = d.solarAbsorptivity;
  legacyOpenRatio = 0.5;
  inertialResistance = 10.0;
  permeability = 1e20;
  customOpenRatio = 0.5;
  filterRatedVelocity = 1.524;
  filterRatedPressureDrop = 29.890668;
  filterOpenRatio = 0.18;
  libraryFilter = libraryFlowDirection = flowSpec = 0;
  pressureDropTable = CDependentPropImpl(0.02);
  customFilterVelocity = 2.0;
  customFilterPressureDrop = 1.0;
  customFilterOpenRatio = 0.5;
  flowDirection = 0;
  pinFinModel = pinFinSingleRow = pinCountW = pinCountL = 0;
  pinSizeW = pinSizeL = pinOffsetW = pinOffsetL = 0.0;
  heatSource->SetDefaults();
}

void CProps_PVR::InitForDocument(IModelDocument& doc) {
  if (doc.HasGlobalSettings()) initialTemperature = doc.GetAmbientTemperature();
}

void CProps_PVR::CopyFrom(const CModelProps& other) {
  const auto* o = dynamic_cast<const CProps_PVR*>(&other);
  if (o == nullptr || o == this) return;
  // Every member but the inner set, which keeps its identity and takes the values.
  Ref<CProps_HSx> own = heatSource;
  const std::uint32_t keep = marks;
  thermalModel = o->thermalModel;
  objectType = o->objectType;
  specifiedTemperature = o->specifiedTemperature;
  for (int i = 0; i < 3; ++i) conductivity[i] = o->conductivity[i];
  conductivityTable = o->conductivityTable;
  initialTemperature = o->initialTemperature;
  density = o->density;
  heatCapacity = o->heatCapacity;
  emissivity = o->emissivity;
  radiationEnabled = o->radiationEnabled;
  solarAbsorptivity = o->solarAbsorptivity;
  legacyOpenRatio = o->legacyOpenRatio;
  inertialResistance = o->inertialResistance;
  permeability = o->permeability;
  customOpenRatio = o->customOpenRatio;
  filterRatedVelocity = o->filterRatedVelocity;
  filterRatedPressureDrop = o->filterRatedPressureDrop;
  filterOpenRatio = o->filterOpenRatio;
  libraryFilter = o->libraryFilter;
  libraryFlowDirection = o->libraryFlowDirection;
  flowSpec = o->flowSpec;
  pressureDropTable = o->pressureDropTable;
  customFilterVelocity = o->customFilterVelocity;
  customFilterPressureDrop = o->customFilterPressureDrop;
  customFilterOpenRatio = o->customFilterOpenRatio;
  flowDirection = o->flowDirection;
  pinFinModel = o->pinFinModel;
  pinFinSingleRow = o->pinFinSingleRow;
  pinCountW = o->pinCountW;
  pinCountL = o->pinCountL;
  pinSizeW = o->pinSizeW;
  pinSizeL = o->pinSizeL;
  pinOffsetW = o->pinOffsetW;
  pinOffsetL = o->pinOffsetL;
  own->CopyFrom(*o->heatSource);
  marks = keep;
}

bool CProps_PVR::GetPower(CDependentPropImpl*& out) {
  return InnerSourcePower(thermalModel == 1, *heatSource, out);
}

bool CProps_PVR::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  out = MakeSurfaceView(&emissivity, &emissivity);
  return true;
}

bool CProps_PVR::GetConductivity(ScalarView& out, bool smallest_non_zero) {
  const bool any = ConductivityView(conductivity, out, smallest_non_zero);
  return smallest_non_zero ? any : true;
}

bool CProps_PVR::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  out.reset(ConductingSolverCopy(*this, comp, placement, scale).get());
  return true;
}

bool CProps_PVR::GetInnerProps(Ref<CModelProps>& out) {
  if (thermalModel != 1) {
    out.reset();
    return false;
  }
  out.reset(heatSource.get());
  return true;
}

std::int32_t CProps_PVR::GetMaxTableSize() const {
  std::int32_t n = std::max({heatSource->GetMaxTableSize(), DependentTableSize(specifiedTemperature),
                             DependentTableSize(conductivityTable), DependentTableSize(density),
                             DependentTableSize(heatCapacity)});
  if (objectType == kCustomFilter) n = std::max(n, DependentTableSize(pressureDropTable));
  return n;
}

bool CProps_PVR::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_PVR*>(&other);
  return o != nullptr && objectType == o->objectType && pinFinModel == o->pinFinModel &&
         pinFinSingleRow == o->pinFinSingleRow && libraryFilter == o->libraryFilter && flowSpec == o->flowSpec &&
         thermalModel == o->thermalModel && pinCountW == o->pinCountW && pinCountL == o->pinCountL &&
         pinOffsetW == o->pinOffsetW && pinOffsetL == o->pinOffsetL && pinSizeW == o->pinSizeW &&
         pinSizeL == o->pinSizeL && flowDirection == o->flowDirection &&
         pressureDropTable.IsEqual(o->pressureDropTable) && specifiedTemperature.IsEqual(o->specifiedTemperature) &&
         conductivityTable.IsEqual(o->conductivityTable) && customFilterVelocity == o->customFilterVelocity &&
         filterRatedVelocity == o->filterRatedVelocity && inertialResistance == o->inertialResistance &&
         permeability == o->permeability && legacyOpenRatio == o->legacyOpenRatio &&
         customFilterOpenRatio == o->customFilterOpenRatio && customOpenRatio == o->customOpenRatio &&
         filterOpenRatio == o->filterOpenRatio && customFilterPressureDrop == o->customFilterPressureDrop &&
         filterRatedPressureDrop == o->filterRatedPressureDrop && heatSource->IsEqual(*o->heatSource) &&
         // Values the base cannot see through a view.
         conductivity[0] == o->conductivity[0] && conductivity[1] == o->conductivity[1] &&
         conductivity[2] == o->conductivity[2] && density.IsEqual(o->density) && heatCapacity.IsEqual(o->heatCapacity) &&
         initialTemperature == o->initialTemperature && radiationEnabled == o->radiationEnabled &&
         emissivity == o->emissivity && libraryFlowDirection == o->libraryFlowDirection;
}

void CProps_PVR::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeI32(thermalModel);
    specifiedTemperature.WriteArchive(ar);
    for (double v : {conductivity[0], conductivity[1], conductivity[2], initialTemperature}) ar.writeF64(v);
    density.WriteArchive(ar);
    heatCapacity.WriteArchive(ar);
    for (double v : {emissivity, inertialResistance, permeability, legacyOpenRatio}) ar.writeF64(v);
    ar.writeI32(radiationEnabled);
    ar.writeI32(objectType);
    for (double v : {customOpenRatio, filterRatedVelocity, filterRatedPressureDrop, filterOpenRatio}) ar.writeF64(v);
    ar.writeI32(libraryFilter);
    ar.writeI32(libraryFlowDirection);
    Filter().Write(ar);
    ar.writeI32(flowDirection);
    conductivityTable.WriteArchive(ar);
    for (std::int32_t v : {pinFinModel, pinFinSingleRow, pinCountW, pinCountL}) ar.writeI32(v);
    for (double v : {pinSizeW, pinSizeL, pinOffsetW, pinOffsetL}) ar.writeF64(v);
    ar.writeF64(solarAbsorptivity);
    ar.writeObject(heatSource.get());
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  SetDefaults();
  if (s >= 2) ReadBasePart(ar);
  CProps_HSx& hs = *heatSource;
  thermalModel = ar.readI32();
  if (s < 2) ReadDependentPropFromDouble(ar, specifiedTemperature);
  else specifiedTemperature.ReadArchive(ar);
  for (double& k : conductivity) k = ar.readF64();
  if (s < 2) {
    ReadDependentPropFromDouble(ar, hs.timePower);
  } else if (s <= 8) {
    hs.timePower.ReadArchive(ar);
    initialTemperature = ar.readF64();
  } else {
    initialTemperature = ar.readF64();
  }
  if (s <= 9) {
    ReadDependentPropFromDouble(ar, density);
    ReadDependentPropFromDouble(ar, heatCapacity);
  } else {
    density.ReadArchive(ar);
    heatCapacity.ReadArchive(ar);
  }
  emissivity = ar.readF64();
  inertialResistance = ar.readF64();
  permeability = ar.readF64();
  legacyOpenRatio = ar.readF64();
  radiationEnabled = s >= 1 ? ar.readI32() : 1;
  if (s <= 2) {
    objectType = kCustom;
    customOpenRatio = legacyOpenRatio;
  } else {
    objectType = ar.readI32();
    customOpenRatio = ar.readF64();
    filterRatedVelocity = ar.readF64();
    filterRatedPressureDrop = ar.readF64();
    filterOpenRatio = ar.readF64();
    libraryFilter = ar.readI32();
    libraryFlowDirection = ar.readI32();
    Filter().Read(ar, s >= 7);
    flowDirection = ar.readI32();
  }
  if (s <= 3) {
    conductivityTable = CDependentPropImpl(conductivity[0]);
  } else {
    conductivityTable.ReadArchive(ar);
    if (s >= 5) {
      pinFinModel = ar.readI32();
      pinFinSingleRow = ar.readI32();
      pinCountW = ar.readI32();
      pinCountL = ar.readI32();
      pinSizeW = ar.readF64();
      pinSizeL = ar.readF64();
      pinOffsetW = ar.readF64();
      pinOffsetL = ar.readF64();
    }
    solarAbsorptivity = s >= 6 ? ar.readF64() : 0.9;
  }
  if (s <= 3) solarAbsorptivity = 0.9;
  if (s == 8) {
    hs.tempPower.ReadArchive(ar);
    const bool time_mode = ar.readU8() != 0;
    hs.powerMode = time_mode ? CProps_HSx::kTime
                             : hs.tempPower.IsDependent() ? CProps_HSx::kTemperature : CProps_HSx::kConstant;
  } else if (s < 9) {
    hs.tempPower.SetFunction(nullptr);
    hs.tempPower.SetValue(hs.timePower.GetIndependentValue());
    hs.powerMode = hs.timePower.IsDependent() ? CProps_HSx::kTime : CProps_HSx::kConstant;
  } else {
    Ref<CProps_HSx> inner;
    ReadCounted(ar, inner);
    if (!inner) ar.fail(common::ArchiveCause::Generic, "a porous volume without its heat source");
    heatSource = inner;
  }
}

}  // namespace modeller
