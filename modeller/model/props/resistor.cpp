#include "modeller/model/props/resistor.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

const ClassInfo CProps_RES::kClass =
    common::ClassOf<CProps_RES>("CProps_RES", &CModelProps::kClass, CProps_RES::kSchema);
namespace {
const common::ClassRegistration reg_res(CProps_RES::kClass);
}

CProps_RES::CProps_RES() : heatSource(new CProps_HS3) { SetDefaults(); }

CProps_RES::CProps_RES(const CProps_RES& other) : CPropsOfKind(other), heatSource(new CProps_HS3) { CopyFrom(other); }

PropFields CProps_RES::Fields() {
  using K = CProps_RES;
  namespace u = unit_categories;
  using namespace field_flags;
  static constexpr PropField kFields[] = {
      {.name = "Resistor model", PROP_MEMBER(K, resistorModel), .type = FieldType::kI32, .value = 3},
      {.name = "Package value", PROP_MEMBER(K, packageValue), .type = FieldType::kF64, .value = 1.0},
      {.name = "Resistance, J-C", PROP_MEMBER(K, rJunctionCase), .type = FieldType::kF64, .unit = u::kThermalResistance,
       .value = 5.0, .param = param_ids::kResistanceJC},
      {.name = "Resistance, J-B", PROP_MEMBER(K, rJunctionBoard), .type = FieldType::kF64, .unit = u::kThermalResistance,
       .value = 5.0, .param = param_ids::kResistanceJB},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = FieldType::kF64, .rule = default_rules::Emissivity, .min = 0,
       .max = 1, .first = 1, .flags = field_flags::kOpenRange},
      {.name = "Initial temperature", PROP_MEMBER(K, initialTemperature), .type = FieldType::kF64,
       .unit = u::kTemperature, .rule = default_rules::AmbientTemperature, .min = 0, .first = 2, .flags = kDocumentDefault},
      {.name = "Density", PROP_MEMBER(K, density), .type = FieldType::kF64, .unit = u::kDensity, .value = 1300.0,
       .min = 0, .first = 3, .flags = field_flags::kAboveMin},
      {.name = "Heat capacity", PROP_MEMBER(K, heatCapacity), .type = FieldType::kF64, .unit = u::kHeatCapacity,
       .value = 1400.0, .min = 0, .first = 3, .flags = field_flags::kAboveMin},
      {.name = "Solar absorptivity", PROP_MEMBER(K, solarAbsorptivity), .type = FieldType::kF64,
       .rule = default_rules::SolarAbsorptivity, .min = 0, .max = 1, .first = 4},
      {.name = "Resistance, J-S", PROP_MEMBER(K, rJunctionSide), .type = FieldType::kF64, .unit = u::kThermalResistance,
       .first = 5},
      {.name = "Component type", PROP_MEMBER(K, componentType), .type = FieldType::kI32, .value = 5, .first = 6},
      {.name = "Maximum temperature", PROP_MEMBER(K, maxTemperature), .type = FieldType::kF64, .unit = u::kTemperature,
       .value = 573.15, .min = 0, .first = 8},
      {.name = "Power", PROP_MEMBER(K, heatSource), .type = FieldType::kHeatSource, .unit = u::kPower, .first = 9,
       .param = param_ids::kPower},
      {.name = "Monitored", PROP_MEMBER(K, monitorEnabled), .type = FieldType::kI32, .min = 0, .max = 1, .first = 10,
       .flags = kNotLoaded},
      {.name = "Monitor colour", PROP_MEMBER(K, monitorColor), .type = FieldType::kI32, .value = 27135, .first = 10},
  };
  return kFields;
}

void CProps_RES::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeFields(ar, kSchema);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  if (s >= 9)
    LoadFields(ar, s);
  else
    ReadOldRecord(ar, s);
  // The two early resistor models became model 3 with their own resistances.
  if (resistorModel == 1) {
    resistorModel = 3;
    rJunctionCase = 0.0;
    rJunctionSide = 1e10;
    componentType = 5;
  } else if (resistorModel == 2) {
    resistorModel = 3;
    if (componentType != 4) {
      rJunctionSide = 1e10;
      if (componentType != 3) componentType = 5;
    }
  }
}

void CProps_RES::ReadOldRecord(Archive& ar, std::uint32_t s) {
  SetDefaults();
  ReadBasePart(ar);
  CProps_HSx& hs = *heatSource;
  resistorModel = ar.readI32();
  packageValue = ar.readF64();
  hs.timePower.ReadArchive(ar);
  rJunctionCase = ar.readF64();
  rJunctionBoard = ar.readF64();
  emissivity = s >= 1 ? ar.readF64() : 0.9;
  initialTemperature = s >= 2 ? ar.readF64() : 293.15;
  if (s >= 3) {
    density = ar.readF64();
    heatCapacity = ar.readF64();
  }
  solarAbsorptivity = s >= 4 ? ar.readF64() : 0.9;
  rJunctionSide = s >= 5 ? ar.readF64() : 0.0;
  componentType = s >= 6 ? ar.readI32() : resistorModel;
  hs.ReadOldPowerMode(ar, s == 7 || s == 8);
  maxTemperature = s >= 8 ? ar.readF64() : 573.15;
}

}  // namespace modeller
