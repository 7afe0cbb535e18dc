#include "modeller/model/props/pcm_region.hpp"

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"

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

PropFields CProps_PCM::Fields() {
  using K = CProps_PCM;
  namespace u = unit_categories;
  constexpr FieldType d = FieldType::kF64, table = FieldType::kDependent;
  static constexpr PropField kFields[] = {
      {.name = "Initial temperature", PROP_MEMBER(K, initialTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .min = 0},
      {.name = "Density", PROP_MEMBER(K, density), .type = table, .unit = u::kDensity, .value = 790.0, .min = 0},
      {.name = "Heat capacity", PROP_MEMBER(K, heatCapacity), .type = table, .unit = u::kHeatCapacity, .value = 2890.0,
       .min = 0},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = d, .rule = default_rules::Emissivity, .min = 0, .max = 1,
       .flags = field_flags::kOpenRange},
      {.name = "Radiation", PROP_MEMBER(K, radiationEnabled), .type = FieldType::kI32, .value = 1, .min = 0, .max = 1},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = d, .rule = default_rules::SolarAbsorptivity,
       .min = 0, .max = 1},
      {.name = "Thermal conductivity", PROP_MEMBER(K, conductivityTable), .type = table, .unit = u::kThermalConductivity,
       .rule = default_rules::Conductivity, .min = 0},
      {.name = "Melting temperature", PROP_MEMBER(K, meltingTemperature), .type = d, .unit = u::kTemperature,
       .value = 328.15, .min = 0},
      {.name = "Melting range", PROP_MEMBER(K, meltingRange), .type = d, .unit = u::kTemperature, .value = 0.1, .min = 0},
      {.name = "Latent heat", PROP_MEMBER(K, latentHeat), .type = d, .unit = u::kLatentHeat, .value = 173400.0, .min = 0},
      {.name = "Maximum temperature", PROP_MEMBER(K, maxTemperature), .type = d, .unit = u::kTemperature,
       .value = 573.15, .min = 0, .first = 1},
  };
  return kFields;
}

void CProps_PCM::SetDefaults() {
  CModelProps::SetDefaults();
  // The conductivity falls from solid to liquid across the default melting range.
  auto* table = new CPieceLinearFunc;
  table->Add(328.15 - 0.05, 0.2);
  table->Add(328.2, 0.12);
  conductivityTable.SetDependenceFunc(table);
}

void CProps_PCM::InitForDocument(IModelDocument& doc) {
  if (doc.HasGlobalSettings()) initialTemperature = doc.GetAmbientTemperature();
}

bool CProps_PCM::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  return ExposeSurface(out, &emissivity, &emissivity);
}

bool CProps_PCM::CreateSolverCopy(const CNodeObj*, const CTransform&, double, Ref<CModelProps>& out) {
  out.reset(new CProps_PCM(*this));
  return true;
}

std::int32_t CProps_PCM::GetMaxTableSize() const {
  return std::max({DependentTableSize(conductivityTable), DependentTableSize(density), DependentTableSize(heatCapacity)});
}

// ---- fluid region ----

PropFields CProps_RGN::Fields() {
  using K = CProps_RGN;
  namespace u = unit_categories;
  constexpr FieldType d = FieldType::kF64, table = FieldType::kDependent;
  constexpr std::uint32_t by_fluid = field_flags::kComparedByKind;
  static constexpr PropField kFields[] = {
      {.name = "Viscosity", PROP_MEMBER(K, viscosity), .type = table, .unit = u::kViscosityDynamic,
       .value = 9.59e-4, .min = 0, .flags = by_fluid},
      {.name = "Thermal conductivity", PROP_MEMBER(K, liquidConductivity), .type = d, .unit = u::kThermalConductivity,
       .value = 0.606, .min = 0, .flags = by_fluid},
      {.name = "Density", PROP_MEMBER(K, liquidDensity), .type = table, .unit = u::kDensity, .value = 1000.0, .min = 0,
       .flags = by_fluid},
      {.name = "Heat capacity", PROP_MEMBER(K, liquidHeatCapacity), .type = d, .unit = u::kHeatCapacity, .value = 4181.0,
       .min = 0, .flags = by_fluid},
      {.name = "Fluid type", PROP_MEMBER(K, fluidType), .type = FieldType::kI32, .value = kLiquid, .min = kLiquid,
       .max = kGas, .first = 1},
      {.name = "Molar mass", PROP_MEMBER(K, molarMass), .type = d, .unit = u::kMolecularMass,
       .value = 28.96, .min = 0, .first = 2, .flags = by_fluid},
      {.name = "Gas heat capacity", PROP_MEMBER(K, gasHeatCapacity), .type = d, .unit = u::kHeatCapacity, .value = 1007.0,
       .min = 0, .first = 2, .flags = by_fluid},
      {.name = "Characteristic energy", PROP_MEMBER(K, characteristicEnergy), .type = d, .value = 78.6, .first = 2,
       .flags = by_fluid},
      {.name = "Collision diameter", PROP_MEMBER(K, collisionDiameter), .type = d, .value = 3.711, .min = 0, .first = 2,
       .flags = by_fluid},
      {.name = "Monoatomic", PROP_MEMBER(K, monoatomic), .type = FieldType::kI32, .min = 0, .max = 1, .first = 2,
       .flags = by_fluid},
      {.name = "Relative humidity", PROP_MEMBER(K, relativeHumidity), .type = d, .min = 0, .max = 100, .first = 2,
       .flags = by_fluid},
      {.name = "Initial temperature", PROP_MEMBER(K, initialTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .min = 0, .first = 3},
  };
  return kFields;
}

void CProps_RGN::SetDefaults() {
  CModelProps::SetDefaults();
  auto* water = new CPieceLinearFunc;
  for (int i = 0; i < 51; ++i) water->Add(273.15 + 2.0 * i, kWaterDensity[i]);
  liquidDensity.SetDependenceFunc(water);
  liquidDensity.SetDependent(false);  // attached, not switched on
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

}  // namespace modeller
