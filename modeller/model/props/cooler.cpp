#include "modeller/model/props/cooler.hpp"

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

namespace {
common::Persistent* MakeCooler() { return new CProps_TEC; }

constexpr double kTableTemperatures[11] = {225, 250, 273, 300, 325, 350, 375, 400, 425, 450, 475};
constexpr double kResistivity[11] = {6.89e-6, 8.04e-6, 9.2e-6, 1.01e-5, 1.15e-5, 1.28e-5,
                                     1.37e-5, 1.48e-5, 1.58e-5, 1.68e-5, 1.76e-5};
constexpr double kSeebeck[11] = {1.7e-4, 1.84e-4, 1.94e-4, 2.02e-4, 2.07e-4, 2.1e-4,
                                 2.0e-4, 1.96e-4, 1.9e-4,  1.85e-4, 1.79e-4};
constexpr double kCoupleConductivity[11] = {1.87, 1.77, 1.61, 1.51, 1.53, 1.55, 1.58, 1.63, 1.73, 1.88, 2.09};

// A constant with the couples' table attached but not switched on.
CDependentPropImpl WithTable(double constant, const double (&values)[11]) {
  CDependentPropImpl v(constant);
  auto* table = new CPieceLinearFunc;
  for (int i = 0; i < 11; ++i) table->Add(kTableTemperatures[i], values[i]);
  v.SetDependenceFunc(table);
  v.SetDependent(false);
  return v;
}

// A scalar view that owns its value.
class COwnedScalar : public CScalarPropImpl {
 public:
  explicit COwnedScalar(double v) : CScalarPropImpl(&value_), value_(v) {}

 private:
  double value_;
};
}  // namespace

const ClassInfo CProps_TEC::kClass{"CProps_TEC", &CModelProps::kClass, CProps_TEC::kSchema, true, &MakeCooler};
namespace {
const common::ClassRegistration reg_tec(CProps_TEC::kClass);
}

void CProps_TEC::SetDefaults() {
  const DefaultDocSettings& d = GetDefaultDocSettings();
  driveMode = kColdSideTemperature;
  coupleCount = 127;
  maxCurrent = 6.0;
  geometryFactor = 0.00118;
  resistivity = WithTable(1.01e-5, kResistivity);
  seebeck = WithTable(2.02e-4, kSeebeck);
  coupleConductivity = WithTable(1.51, kCoupleConductivity);
  coupleDensity = 7530.0;
  coupleHeatCapacity = 544.0;
  coldSideTemperature = 273.15;
  current = 1.0;
  voltage = 12.0;
  emissivity = d.emissivity;
  radiationEnabled = 1;
  solarAbsorptivity = d.solarAbsorptivity;
}

void CProps_TEC::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_TEC*>(&other); o != nullptr && o != this) {
    const std::uint32_t keep = marks;
    *this = *o;
    marks = keep;
  }
}

bool CProps_TEC::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  out = MakeSurfaceView(&emissivity, &emissivity);
  return true;
}

bool CProps_TEC::GetConductivity(ScalarView& out, bool) {
  out = ScalarView(new COwnedScalar(coupleConductivity.GetIndependentValue()));
  return true;
}

bool CProps_TEC::CreateSolverCopy(const CNodeObj*, const CTransform&, double, Ref<CModelProps>& out) {
  out.reset(new CProps_TEC(*this));
  return true;
}

std::int32_t CProps_TEC::GetMaxTableSize() const {
  return std::max({DependentTableSize(coupleConductivity), DependentTableSize(seebeck), DependentTableSize(resistivity)});
}

bool CProps_TEC::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_TEC*>(&other);
  return o != nullptr && coldSideTemperature == o->coldSideTemperature && resistivity.IsEqual(o->resistivity) &&
         seebeck.IsEqual(o->seebeck) && coupleConductivity.IsEqual(o->coupleConductivity) && current == o->current &&
         coupleDensity == o->coupleDensity && geometryFactor == o->geometryFactor &&
         coupleHeatCapacity == o->coupleHeatCapacity && maxCurrent == o->maxCurrent && voltage == o->voltage &&
         coupleCount == o->coupleCount && driveMode == o->driveMode;
}

std::int32_t CProps_TEC::GetParam(std::int32_t id, double& out) const {
  if (id == param_ids::kColdSideTemperature) out = coldSideTemperature;
  else if (id == param_ids::kCurrent) out = current;
  else return 0;
  return 1;
}

std::int32_t CProps_TEC::SetParam(std::int32_t id, double value) {
  if (id == param_ids::kColdSideTemperature) {
    coldSideTemperature = value;
    driveMode = kColdSideTemperature;
  } else if (id == param_ids::kCurrent) {
    current = value;
    driveMode = kCurrent;
  } else {
    return 0;
  }
  return 1;
}

void CProps_TEC::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeI32(driveMode);
    ar.writeI32(coupleCount);
    ar.writeF64(geometryFactor);
    resistivity.WriteArchive(ar);
    seebeck.WriteArchive(ar);
    coupleConductivity.WriteArchive(ar);
    for (double v : {coupleDensity, coupleHeatCapacity, coldSideTemperature, current, emissivity}) ar.writeF64(v);
    ar.writeI32(radiationEnabled);
    for (double v : {maxCurrent, voltage, solarAbsorptivity}) ar.writeF64(v);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  driveMode = ar.readI32();
  coupleCount = ar.readI32();
  geometryFactor = ar.readF64();
  resistivity.ReadArchive(ar);
  seebeck.ReadArchive(ar);
  coupleConductivity.ReadArchive(ar);
  coupleDensity = ar.readF64();
  coupleHeatCapacity = ar.readF64();
  coldSideTemperature = ar.readF64();
  current = ar.readF64();
  emissivity = ar.readF64();
  radiationEnabled = s >= 3 ? ar.readI32() : (ar.readF64() != 0.0 ? 1 : 0);
  maxCurrent = ar.readF64();
  voltage = s >= 1 ? ar.readF64() : 0.0;
  solarAbsorptivity = s >= 2 ? ar.readF64() : 0.9;
}

}  // namespace modeller
