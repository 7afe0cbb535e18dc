#include "modeller/studies/param_property_table.hpp"

#include <array>

namespace modeller {

namespace {

struct ParamPropertyRow {
  const char* name;
  std::int32_t category;
  bool whole;
};

// The row index is the property number objects answer to; stored in projects, never renumbered.
constexpr std::array<ParamPropertyRow, kParamPropertyCount> kParamPropertyTable{{
    {"X Position", 9, false},
    {"Y Position", 9, false},
    {"Z Position", 9, false},
    {"dx Size", 9, false},
    {"dy Size", 9, false},
    {"dz Size", 9, false},
    {"Enable/Disable Object", -1, false},
    {"Power", 14, false},
    {"Flow Rate", 28, false},
    {"Angular Velocity", 2, false},
    {"Thermal Conductivity, x", 20, false},
    {"Thermal Conductivity, y", 20, false},
    {"Thermal Conductivity, z", 20, false},
    {"Number of Fins", -1, true},
    {"Fin Width", 9, false},
    {"Fin Height", 9, false},
    {"Pitch Size, x", 9, false},
    {"Pitch Size, y", 9, false},
    {"Base Width", 9, false},
    {"Base Length", 9, false},
    {"Base Thickness", 9, false},
    {"Margin, Left", 9, false},
    {"Margin, Right", 9, false},
    {"Margin, Front", 9, false},
    {"Margin, Back", 9, false},
    {"Minimum grid cells between plates", -1, true},
    {"Minimum grid cells along plate length", -1, true},
    {"Minimum grid cells along plate height", -1, true},
    {"Pins Number, Widthwise", -1, true},
    {"Pins Number, Lengthwise", -1, true},
    {"Pin Width", 9, false},
    {"Pin Length", 9, false},
    {"Pin Height", 9, false},
    {"Pitch Size, x", 9, false},
    {"Pitch Size, y", 9, false},
    {"Base Width", 9, false},
    {"Base Length", 9, false},
    {"Base Thickness", 9, false},
    {"Margin, Left", 9, false},
    {"Margin, Right", 9, false},
    {"Margin, Front", 9, false},
    {"Margin, Back", 9, false},
    {"Offset, Widthwise", 9, false},
    {"Offset, Lengthwise", 9, false},
    {"Minimum grid cells between pins", -1, true},
    {"Minimum grid cells along pin height", -1, true},
    {"Number of Fins", -1, true},
    {"Minimum grid cells between fins", -1, true},
    {"Minimum grid cells along fin diameter", -1, true},
    {"dx Size", 9, false},
    {"dy Size", 9, false},
    {"dz Size", 9, false},
    {"Wall Thickness", 9, false},
    {"Number of Components, x", -1, true},
    {"Number of Components, y", -1, true},
    {"Number of Components, z", -1, true},
    {"Component Size, x", 9, false},
    {"Component Size, y", 9, false},
    {"Component Size, z", 9, false},
    {"Pitch Size, x", 9, false},
    {"Pitch Size, y", 9, false},
    {"Pitch Size, z", 9, false},
    {"Velocity", 25, false},
    {"Cold Side Temperature", 19, false},
    {"Current", 31, false},
    {"Leads/Pins/Balls Area", 3, false},
    {"Thermal Conductivity, Leads", 20, false},
    {"Specified Resistivity", 17, false},
    {"Thermal Conductivity, Interface", 20, false},
    {"Resistance, J-B", 22, false},
    {"Resistance, J-C", 22, false},
    {"Ambient pressure", 15, false},
    {"Ambient temperature", 19, false},
    {"Specified temperature", 19, false},
    {"Specified heat flux", 6, false},
    {"Specified power", 14, false},
    {"Heat transfer coefficient", 7, false},
}};

}  // namespace

bool IsParamPropertyId(std::int32_t id) { return id >= 0 && id < kParamPropertyCount; }

std::string GetParamPropertyName(std::int32_t id) {
  return IsParamPropertyId(id) ? kParamPropertyTable[static_cast<std::size_t>(id)].name : "(undefined)";
}

std::int32_t GetParamPropertyType(std::int32_t id) {
  return IsParamPropertyId(id) ? kParamPropertyTable[static_cast<std::size_t>(id)].category : -1;
}

bool IsParamPropertyInteger(std::int32_t id) {
  return IsParamPropertyId(id) && kParamPropertyTable[static_cast<std::size_t>(id)].whole;
}

bool IsParamPropertyType(std::int32_t category) {
  for (const ParamPropertyRow& row : kParamPropertyTable)
    if (row.category == category) return true;
  return false;
}

}  // namespace modeller
