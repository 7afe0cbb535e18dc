#include "modeller/model/props/porous_planar.hpp"

#include <algorithm>
#include <array>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/loss_correlations.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {
common::Persistent* MakePPR() { return new CProps_PPR; }

constexpr std::array<TFilterMedium, kFilterMediaCount> kFilterMedia{{
    {975, "1/4'' Thick Foam Media, 60 PPI", 29.890668, 0.18, 0.00635},
    {976, "1/4'' Quadrafoam Media, 45 PPI", 17.436223, 0.2, 0.00635},
    {977, "1/4'' Thick Foam Media, 45 PPI", 12.454445, 0.23, 0.00635},
    {978, "1/4'' Thick Foam Media, 25 PPI", 7.472667, 0.37, 0.00635},
    {979, "1/4'' Thick Foam Media, 10 PPI", 2.490889, 0.62, 0.00635},
    {980, "1/2'' Thick Foam Media, 60 PPI", 62.272225, 0.09, 0.0127},
    {981, "1/2'' Thick Foam Media, 45 PPI", 39.854224, 0.09, 0.0127},
    {982, "1/2'' Thick Foam Media, 25 PPI", 19.927112, 0.17, 0.0127},
    {983, "1/2'' Thick Foam Media, 10 PPI", 7.472667, 0.37, 0.0127},
    {984, "Polyester Media, UFM-100, 1'' Thick", 34.872446, 0.11, 0.0254},
    {985, "Polyester Media, UFM-50, 0.5'' Thick", 24.90889, 0.2, 0.0127},
    {986, "Polyester Media, UFP-50, 0.5'' Thick", 27.399779, 0.14, 0.0127},
    {987, "UPR-Rigid Pad, 0.62'' Thick", 24.90889, 0.175, 0.015748},
}};
}  // namespace

const ClassInfo CProps_PPR::kClass{"CProps_PPR", &CModelProps::kClass, CProps_PPR::kSchema, true, &MakePPR};
namespace {
const common::ClassRegistration reg_ppr(CProps_PPR::kClass);
}

const TFilterMedium& GetFilterMedium(int row) { return kFilterMedia[row]; }

CProps_PPR::CProps_PPR(const CProps_PPR& other) : CModelProps(other) {
  SetDefaults();
  CopyFrom(other);
}

void CProps_PPR::SetDefaults() {
  objectType = kLibraryFilter;
  thickness = 0.001;
  conductivity = 0.26;
  emissivity = 0.9;
  radiationEnabled = 1;
  solarAbsorptivity = 0.9;
  airFilter = 0;
  legacyOpenRatio = 0.5;
  inertialResistance = 1500;
  permeability = 1e20;
  customOpenRatio = 0.5;
  plateVelocity = 2.0;
  holeDiameter = 0.001;
  plateOpenRatio = 0.5;
  filterRatedVelocity = 1.524;
  filterRatedPressureDrop = 29.890668;
  filterOpenRatio = 0.18;
  libraryFilter = 0;
  flowSpec = 0;
  pressureDropTable = CDependentPropImpl(0.02);
  customFilterVelocity = 2.0;
  customFilterPressureDrop = 1.0;
  customFilterOpenRatio = 0.5;
  grilleVelocity = 2.0;
  slatThickness = 0.002;
  slatPitch = 0.01;
  slatAngle = 0.0;
  fanFailed = 0;
  if (!heatSource) heatSource.reset(new CProps_HS2);
  heatSource->SetDefaults();
}

void CProps_PPR::CopyFrom(const CModelProps& other_props) {
  const auto* o = dynamic_cast<const CProps_PPR*>(&other_props);
  if (o == nullptr) return;
  Ref<CProps_HS2> keep = heatSource;
  objectType = o->objectType;
  thickness = o->thickness;
  conductivity = o->conductivity;
  emissivity = o->emissivity;
  radiationEnabled = o->radiationEnabled;
  solarAbsorptivity = o->solarAbsorptivity;
  airFilter = o->airFilter;
  legacyOpenRatio = o->legacyOpenRatio;
  inertialResistance = o->inertialResistance;
  permeability = o->permeability;
  customOpenRatio = o->customOpenRatio;
  plateVelocity = o->plateVelocity;
  holeDiameter = o->holeDiameter;
  plateOpenRatio = o->plateOpenRatio;
  filterRatedVelocity = o->filterRatedVelocity;
  filterRatedPressureDrop = o->filterRatedPressureDrop;
  filterOpenRatio = o->filterOpenRatio;
  libraryFilter = o->libraryFilter;
  flowSpec = o->flowSpec;
  pressureDropTable = o->pressureDropTable;
  customFilterVelocity = o->customFilterVelocity;
  customFilterPressureDrop = o->customFilterPressureDrop;
  customFilterOpenRatio = o->customFilterOpenRatio;
  grilleVelocity = o->grilleVelocity;
  slatThickness = o->slatThickness;
  slatPitch = o->slatPitch;
  slatAngle = o->slatAngle;
  fanFailed = o->fanFailed;
  if (!keep) keep.reset(new CProps_HS2);
  keep->CopyFrom(*o->heatSource);
  heatSource = keep;
}

bool CProps_PPR::GetThickness(ScalarView& out) {
  out = MakeScalarView(&thickness);
  return true;
}

bool CProps_PPR::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  out = MakeSurfaceView(&emissivity, &emissivity);
  return true;
}

bool CProps_PPR::GetConductivity(ScalarView& out, bool) {
  out = MakeScalarView(&conductivity);
  return true;
}

bool CProps_PPR::GetSolarAbsorptivity(ScalarView& out) {
  out = MakeScalarView(&solarAbsorptivity);
  return true;
}

bool CProps_PPR::CreateSolverCopy(const CNodeObj* comp, const CTransform& placement, double scale, Ref<CModelProps>& out) {
  if (scale == 1.0) {
    out.reset(this);
    return false;
  }
  Ref<CProps_PPR> copy(new CProps_PPR(*this));
  Ref<CModelProps> inner;
  heatSource->CreateSolverCopy(comp, placement, scale, inner);
  copy->heatSource.reset(static_cast<CProps_HS2*>(inner.get()));
  out.reset(copy.get());
  return true;
}

bool CProps_PPR::GetInnerProps(Ref<CModelProps>& out) {
  out.reset(heatSource.get());
  return true;
}

std::int32_t CProps_PPR::GetMaxTableSize() const {
  std::int32_t n = heatSource->GetMaxTableSize();
  if (objectType == kCustomFilter && pressureDropTable.IsDependent() && pressureDropTable.GetFunction())
    n = std::max(n, pressureDropTable.GetFunction()->GetCount());
  return n;
}

bool CProps_PPR::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_PPR*>(&other);
  return o != nullptr && objectType == o->objectType && airFilter == o->airFilter && flowSpec == o->flowSpec &&
         pressureDropTable.IsEqual(o->pressureDropTable) && customFilterVelocity == o->customFilterVelocity &&
         grilleVelocity == o->grilleVelocity && filterRatedVelocity == o->filterRatedVelocity &&
         plateVelocity == o->plateVelocity && holeDiameter == o->holeDiameter && libraryFilter == o->libraryFilter &&
         inertialResistance == o->inertialResistance && permeability == o->permeability &&
         legacyOpenRatio == o->legacyOpenRatio && customFilterOpenRatio == o->customFilterOpenRatio &&
         customOpenRatio == o->customOpenRatio && filterOpenRatio == o->filterOpenRatio &&
         plateOpenRatio == o->plateOpenRatio && customFilterPressureDrop == o->customFilterPressureDrop &&
         filterRatedPressureDrop == o->filterRatedPressureDrop && slatPitch == o->slatPitch &&
         slatThickness == o->slatThickness && heatSource->IsEqual(*o->heatSource);
}

std::int32_t CProps_PPR::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  return id == param_ids::kPower ? heatSource->GetParamDependent(id, out) : 0;
}
std::int32_t CProps_PPR::GetParam(std::int32_t id, double& out) const { return id == param_ids::kPower ? heatSource->GetParam(id, out) : 0; }
std::int32_t CProps_PPR::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  return id == param_ids::kPower ? heatSource->SetParamDependent(id, value) : 0;
}
std::int32_t CProps_PPR::SetParam(std::int32_t id, double value) { return id == param_ids::kPower ? heatSource->SetParam(id, value) : 0; }

bool CProps_PPR::GetFreeAreaRatio(IModelDocument*, double& out) const {
  if (objectType != kGrille) return false;
  out = (slatPitch - slatThickness) / slatPitch;
  return true;
}

bool CProps_PPR::GetSolverValueType2(IModelDocument* doc, double& out) const {
  if (objectType != kPerforatedPlate || doc == nullptr) return false;
  const double re = holeDiameter * plateVelocity / doc->GetKinematicViscosity();
  out = PerforatedPlateLoss(plateOpenRatio, re, thickness);
  return true;
}

bool CProps_PPR::GetSolverValueType3(IModelDocument* doc, double extent_x, double& out) const {
  if (objectType != kGrille || doc == nullptr) return false;
  out = GrilleLoss(slatPitch, slatThickness, slatAngle, thickness, extent_x);
  return true;
}

void CProps_PPR::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    for (double v : {thickness, conductivity, emissivity, inertialResistance, permeability, legacyOpenRatio}) ar.writeF64(v);
    for (std::int32_t v : {radiationEnabled, airFilter, objectType}) ar.writeI32(v);
    for (double v : {customOpenRatio, plateVelocity, holeDiameter, plateOpenRatio}) ar.writeF64(v);
    Filter().Write(ar);
    ar.writeI32(libraryFilter);
    for (double v : {grilleVelocity, slatThickness, slatPitch, filterRatedVelocity, filterRatedPressureDrop,
                     filterOpenRatio, solarAbsorptivity, slatAngle})
      ar.writeF64(v);
    ar.writeObject(heatSource.get());
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  SetDefaults();
  fanFailed = 0;
  if (s < 3) {
    thickness = ar.readF64();
    conductivity = ar.readF64();
    ReadDependentPropFromDouble(ar, heatSource->timePower);
  } else {
    ReadBasePart(ar);
    thickness = ar.readF64();
    conductivity = ar.readF64();
    if (s < 9) heatSource->timePower.ReadArchive(ar);
  }
  emissivity = ar.readF64();
  inertialResistance = ar.readF64();
  permeability = ar.readF64();
  legacyOpenRatio = ar.readF64();
  if (s <= 3) {
    radiationEnabled = s >= 1 ? ar.readI32() : 1;
    airFilter = s >= 2 ? ar.readI32() : 1;
    objectType = kCustom;
    customOpenRatio = legacyOpenRatio;
    solarAbsorptivity = 0.9;
  } else {
    radiationEnabled = ar.readI32();
    airFilter = ar.readI32();
    objectType = ar.readI32();
    customOpenRatio = ar.readF64();
    plateVelocity = ar.readF64();
    holeDiameter = ar.readF64();
    plateOpenRatio = ar.readF64();
    Filter().Read(ar, s >= 6);
    libraryFilter = ar.readI32();
    grilleVelocity = ar.readF64();
    slatThickness = ar.readF64();
    slatPitch = ar.readF64();
    filterRatedVelocity = ar.readF64();
    filterRatedPressureDrop = ar.readF64();
    filterOpenRatio = ar.readF64();
    solarAbsorptivity = s >= 5 ? ar.readF64() : 0.9;
  }
  CProps_HS2& hs = *heatSource;
  if (s == 7 || s == 8) {
    hs.tempPower.ReadArchive(ar);
    const bool flag = ar.readU8() != 0;
    hs.powerMode = flag ? CProps_HSx::kTime : hs.tempPower.IsDependent() ? CProps_HSx::kTemperature : CProps_HSx::kConstant;
  } else if (s < 9) {
    hs.tempPower.SetFunction(nullptr);
    hs.tempPower.SetValue(hs.timePower.GetIndependentValue());
    hs.powerMode = hs.timePower.IsDependent() ? CProps_HSx::kTime : CProps_HSx::kConstant;
  }
  slatAngle = s >= 8 ? ar.readF64() : 0.0;
  if (s == 9) {
    Ref<CProps_HSx> inner;
    ReadCounted(ar, inner);
    auto* hs2 = dynamic_cast<CProps_HS2*>(inner.get());
    if (hs2 == nullptr) {
      // A heat source of another class: its values go into the sheet's own 2D source.
      if (!inner) ar.fail(ArchiveCause::Generic, "a porous sheet without its heat source");
      heatSource->CopyFrom(*inner);
    } else {
      heatSource.reset(hs2);
    }
  }
  if (objectType < kLibraryFilter || objectType > kCustom) ar.fail(ArchiveCause::Generic, "porous sheet type " + std::to_string(objectType));
  if (libraryFilter < 0 || libraryFilter >= kFilterMediaCount) ar.fail(ArchiveCause::Generic, "filter medium " + std::to_string(libraryFilter));
}

}  // namespace modeller
