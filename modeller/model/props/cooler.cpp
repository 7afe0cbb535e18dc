#include "modeller/model/props/cooler.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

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

const ClassInfo CProps_TEC::kClass =
    common::ClassOf<CProps_TEC>("CProps_TEC", &CModelProps::kClass, CProps_TEC::kSchema);
namespace {
const common::ClassRegistration reg_tec(CProps_TEC::kClass);
}

PropFields CProps_TEC::Fields() {
  using K = CProps_TEC;
  namespace u = unit_categories;
  static constexpr PropField kFields[] = {
      {.name = "Drive", PROP_MEMBER(K, driveMode), .type = FieldType::kI32, .value = kColdSideTemperature,
       .min = kColdSideTemperature, .max = kVoltage},
      {.name = "Number of couples", PROP_MEMBER(K, coupleCount), .type = FieldType::kI32, .value = 127, .min = 0},
      {.name = "Geometry factor", PROP_MEMBER(K, geometryFactor), .type = FieldType::kF64, .unit = u::kLength,
       .value = 0.00118, .min = 0},
      {.name = "Electrical resistivity", PROP_MEMBER(K, resistivity), .type = FieldType::kDependent,
       .unit = u::kElectricalResistivity, .value = 1.01e-5},
      {.name = "Seebeck coefficient", PROP_MEMBER(K, seebeck), .type = FieldType::kDependent, .unit = u::kSeebeck,
       .value = 2.02e-4},
      {.name = "Thermal conductivity", PROP_MEMBER(K, coupleConductivity), .type = FieldType::kDependent,
       .unit = u::kThermalConductivity, .value = 1.51, .min = 0},
      {.name = "Density", PROP_MEMBER(K, coupleDensity), .type = FieldType::kF64, .unit = u::kDensity, .value = 7530.0,
       .min = 0},
      {.name = "Heat capacity", PROP_MEMBER(K, coupleHeatCapacity), .type = FieldType::kF64, .unit = u::kHeatCapacity,
       .value = 544.0, .min = 0},
      {.name = "Cold Side Temperature", PROP_MEMBER(K, coldSideTemperature), .type = FieldType::kF64,
       .unit = u::kTemperature, .value = 273.15, .param = param_ids::kColdSideTemperature},
      {.name = "Current", PROP_MEMBER(K, current), .type = FieldType::kF64, .unit = u::kCurrent, .value = 1.0,
       .param = param_ids::kCurrent},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = FieldType::kF64, .rule = default_rules::Emissivity, .min = 0,
       .max = 1, .flags = field_flags::kOpenRange},
      {.name = "Radiation", PROP_MEMBER(K, radiationEnabled), .type = FieldType::kI32, .value = 1, .min = 0, .max = 1,
       .first = 3},
      {.name = "Maximum current", PROP_MEMBER(K, maxCurrent), .type = FieldType::kF64, .unit = u::kCurrent, .value = 6.0,
       .min = 0},
      {.name = "Voltage", PROP_MEMBER(K, voltage), .type = FieldType::kF64, .unit = u::kVoltage, .value = 12.0,
       .first = 1},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = FieldType::kF64,
       .rule = default_rules::SolarAbsorptivity, .min = 0, .max = 1, .first = 2},
  };
  return kFields;
}

void CProps_TEC::SetDefaults() {
  CModelProps::SetDefaults();
  resistivity = WithTable(1.01e-5, kResistivity);
  seebeck = WithTable(2.02e-4, kSeebeck);
  coupleConductivity = WithTable(1.51, kCoupleConductivity);
}

bool CProps_TEC::GetSurface(SurfaceView& out) {
  if (radiationEnabled == 0) return None(out);
  return ExposeSurface(out, &emissivity, &emissivity);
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

std::int32_t CProps_TEC::SetParam(std::int32_t id, double value) {
  if (CModelProps::SetParam(id, value) == 0) return 0;
  driveMode = id == param_ids::kCurrent ? kCurrent : kColdSideTemperature;
  return 1;
}

void CProps_TEC::serialize(Archive& ar) {
  const auto older = SerializeCurrentFields(ar, kSchema);
  if (!older) return;
  const std::uint32_t s = *older;
  // Before schema 3 the radiation switch was a double, and a missing voltage read 0.
  ReadBasePart(ar);
  SetDefaults();
  const PropFields fields = Fields();
  ReadFields(fields.first(11), *this, ar, s);
  radiationEnabled = ar.readF64() != 0.0 ? 1 : 0;
  voltage = 0.0;
  ReadFields(fields.subspan(12), *this, ar, s);
  if (s < 2) solarAbsorptivity = 0.9;
}

}  // namespace modeller
