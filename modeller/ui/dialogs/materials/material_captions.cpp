#include "modeller/ui/dialogs/materials/material_captions.hpp"

#include <utility>

#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "modeller/model/materials/material_obj.hpp"

namespace modeller {

std::string MaterialValueTemplate(std::int32_t param) {
  static constexpr std::pair<std::int32_t, const char*> kCaptions[] = {
      {kMatConductivity, "Thermal Conductivity (%s):"},   {kMatConductivityX, "Thermal Conductivity X (%s):"},
      {kMatConductivityY, "Thermal Conductivity Y (%s):"}, {kMatConductivityZ, "Thermal Conductivity Z (%s):"},
      {kMatHeatCapacity, "Heat Capacity (%s):"},          {kMatDensity, "Density (%s):"},
      {kMatCollisionDiameter, "Collision Diameter (\xC3\x85):"},
      {kMatCharacteristicEnergy, "Characteristic Energy/K (K):"},
      {kMatMonatomic, "Monatomic Gas:"},                  {kMatMolecularMass, "Molecular Mass (%s):"},
      {kMatDynamicViscosity, "Dynamic Viscosity (%s):"},  {kMatExpansion, "Beta:"},
      {kMatEmissivity, "Emissivity:"},                    {kMatAbsorptivity, "Absorptivity:"},
      {kMatLatentHeat, "Latent Heat (%s):"},              {kMatMeltingTemperature, "Melting Temperature (%s):"},
      {kMatMeltingRange, "Melting Temperature Range (%s):"}};
  for (const auto& [id, caption] : kCaptions)
    if (id == param) return caption;
  return {};
}

std::string MaterialValueCaption(std::int32_t param, const common::CUnitsTable& units) {
  const std::string caption = MaterialValueTemplate(param);
  const std::int32_t category = GetParamUnitType(param);
  if (category < 0 || category >= units.CategoryCount()) return caption;
  return common::FormatMessage(caption, units.Category(category).CurrentUnit().name);
}

}  // namespace modeller
