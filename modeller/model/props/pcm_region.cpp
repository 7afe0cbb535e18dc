#include "modeller/model/props/pcm_region.hpp"

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller {

namespace {
template <class T>
common::Persistent* MakeBlockKind() {
  return new T;
}
// Water's density over 0 to 100 °C in steps of 2 K.
constexpr double kWaterDensity[51] = {
    999.87, 999.97, 1000.0, 999.97, 999.88, 999.73, 999.53, 999.27, 998.97, 998.62, 998.23, 997.8,  997.33,
    996.81, 996.26, 995.68, 995.06, 994.4,  993.72, 993.0,  992.25, 991.47, 990.7,  989.8,  989.0,  988.1,
    987.2,  986.2,  985.3,  984.3,  983.2,  982.2,  981.1,  980.1,  978.9,  977.8,  976.7,  975.5,  974.3,
    973.1,  971.8,  970.6,  969.3,  968.0,  966.7,  965.3,  964.0,  962.6,  961.2,  959.8,  958.4};
}  // namespace

const ClassInfo CProps_PCM::kClass{"CProps_PCM", &CModelProps::kClass, CProps_PCM::kSchema, true,
                                   &MakeBlockKind<CProps_PCM>};
const ClassInfo CProps_RGN::kClass{"CProps_RGN", &CModelProps::kClass, CProps_RGN::kSchema, true,
                                   &MakeBlockKind<CProps_RGN>};
namespace {
const common::ClassRegistration reg_pcm(CProps_PCM::kClass), reg_rgn(CProps_RGN::kClass);
}

// ---- PCM block ----

void CProps_PCM::SetDefaults() {
  const DefaultDocSettings& d = GetDefaultDocSettings();
  conductivityTable = CDependentPropImpl(d.conductivity);
  density = CDependentPropImpl(d.density);
  heatCapacity = CDependentPropImpl(d.heatCapacity);
  // The conductivity falls from solid to liquid across the default melting range.
  auto* table = new CPieceLinearFunc;
  table->Add(328.15 - 0.05, 0.2);
  table->Add(328.2, 0.12);
  conductivityTable.SetDependenceFunc(table);
  density = CDependentPropImpl(790.0);
  heatCapacity = CDependentPropImpl(2890.0);
  initialTemperature = 293.15;
  maxTemperature = 573.15;
  emissivity = d.emissivity;
  radiationEnabled = 1;
  solarAbsorptivity = d.solarAbsorptivity;
  meltingTemperature = 328.15;
  meltingRange = 0.1;
  latentHeat = 173400.0;
}

void CProps_PCM::InitForDocument(IModelDocument& doc) {
  if (doc.HasGlobalSettings()) initialTemperature = doc.GetAmbientTemperature();
}

void CProps_PCM::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_PCM*>(&other); o != nullptr && o != this) {
    const std::uint32_t keep = marks;
    *this = *o;
    marks = keep;
  }
}

bool CProps_PCM::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  out = MakeSurfaceView(&emissivity, &emissivity);
  return true;
}

bool CProps_PCM::CreateSolverCopy(const CNodeObj*, const CTransform&, double, Ref<CModelProps>& out) {
  out.reset(new CProps_PCM(*this));
  return true;
}

std::int32_t CProps_PCM::GetMaxTableSize() const {
  return std::max({DependentTableSize(conductivityTable), DependentTableSize(density), DependentTableSize(heatCapacity)});
}

bool CProps_PCM::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_PCM*>(&other);
  return o != nullptr && conductivityTable.IsEqual(o->conductivityTable) && density.IsEqual(o->density) &&
         heatCapacity.IsEqual(o->heatCapacity) && initialTemperature == o->initialTemperature &&
         maxTemperature == o->maxTemperature && emissivity == o->emissivity &&
         radiationEnabled == o->radiationEnabled && solarAbsorptivity == o->solarAbsorptivity &&
         meltingTemperature == o->meltingTemperature && meltingRange == o->meltingRange && latentHeat == o->latentHeat;
}

void CProps_PCM::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeF64(initialTemperature);
    density.WriteArchive(ar);
    heatCapacity.WriteArchive(ar);
    ar.writeF64(emissivity);
    ar.writeI32(radiationEnabled);
    ar.writeF64(solarAbsorptivity);
    conductivityTable.WriteArchive(ar);
    for (double v : {meltingTemperature, meltingRange, latentHeat, maxTemperature}) ar.writeF64(v);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  initialTemperature = ar.readF64();
  density.ReadArchive(ar);
  heatCapacity.ReadArchive(ar);
  emissivity = ar.readF64();
  radiationEnabled = ar.readI32();
  solarAbsorptivity = ar.readF64();
  conductivityTable.ReadArchive(ar);
  meltingTemperature = ar.readF64();
  meltingRange = ar.readF64();
  latentHeat = ar.readF64();
  maxTemperature = s >= 1 ? ar.readF64() : 573.15;
}

// ---- fluid region ----

void CProps_RGN::SetGasDefaults() {
  molarMass = 28.96;
  gasHeatCapacity = 1007.0;
  characteristicEnergy = 78.6;
  collisionDiameter = 3.711;
  monoatomic = 0;
  relativeHumidity = 0.0;
}

void CProps_RGN::SetDefaults() {
  fluidType = kLiquid;
  liquidConductivity = 0.606;
  liquidHeatCapacity = 4181.0;
  viscosity = CDependentPropImpl(9.59e-4);
  liquidDensity = CDependentPropImpl(1000.0);
  auto* water = new CPieceLinearFunc;
  for (int i = 0; i < 51; ++i) water->Add(273.15 + 2.0 * i, kWaterDensity[i]);
  liquidDensity.SetDependenceFunc(water);
  liquidDensity.SetDependent(false);  // attached, not switched on
  SetGasDefaults();
  initialTemperature = 293.15;
}

void CProps_RGN::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_RGN*>(&other); o != nullptr && o != this) {
    const std::uint32_t keep = marks;
    *this = *o;
    marks = keep;
  }
}

std::int32_t CProps_RGN::GetMaxTableSize() const {
  const auto points = [](const CDependentPropImpl& v) { return v.GetFunction() ? v.GetFunction()->GetCount() : 0; };
  return std::max(points(viscosity), points(liquidDensity));
}

bool CProps_RGN::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_RGN*>(&other);
  if (o == nullptr || fluidType != o->fluidType || initialTemperature != o->initialTemperature) return false;
  switch (fluidType) {
    case kLiquid:
      return liquidHeatCapacity == o->liquidHeatCapacity && viscosity.IsEqual(o->viscosity) &&
             liquidDensity.IsEqual(o->liquidDensity) && liquidConductivity == o->liquidConductivity;
    case kGas:
      return monoatomic == o->monoatomic && characteristicEnergy == o->characteristicEnergy &&
             collisionDiameter == o->collisionDiameter && liquidConductivity == o->liquidConductivity &&
             gasHeatCapacity == o->gasHeatCapacity && molarMass == o->molarMass &&
             relativeHumidity == o->relativeHumidity;
    default: return true;
  }
}

void CProps_RGN::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    viscosity.WriteArchive(ar);
    ar.writeF64(liquidConductivity);
    liquidDensity.WriteArchive(ar);
    ar.writeF64(liquidHeatCapacity);
    ar.writeI32(fluidType);
    for (double v : {molarMass, gasHeatCapacity, characteristicEnergy, collisionDiameter}) ar.writeF64(v);
    ar.writeI32(monoatomic);
    ar.writeF64(relativeHumidity);
    ar.writeF64(initialTemperature);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  viscosity.ReadArchive(ar);
  liquidConductivity = ar.readF64();
  liquidDensity.ReadArchive(ar);
  liquidHeatCapacity = ar.readF64();
  fluidType = s >= 1 ? ar.readI32() : kLiquid;
  if (s >= 2) {
    molarMass = ar.readF64();
    gasHeatCapacity = ar.readF64();
    characteristicEnergy = ar.readF64();
    collisionDiameter = ar.readF64();
    monoatomic = ar.readI32();
    relativeHumidity = ar.readF64();
  } else {
    SetGasDefaults();
  }
  initialTemperature = s >= 3 ? ar.readF64() : 293.15;
}

}  // namespace modeller
