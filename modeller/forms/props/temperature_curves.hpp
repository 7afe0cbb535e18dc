// The tables of a material's values against temperature that the property dialogs offer: each
// value's title, column, unit and the physics that must be on for it, written once.
#pragma once

#include <optional>
#include <span>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

struct TemperatureCurveKind {
  EnableRule rule;
  const char* title;
  const char* name;  // the value column's heading
  int category;      // its unit category
};

namespace temperature_curves {
inline constexpr TemperatureCurveKind kConductivity{EnableRule::kHeatTransfer,
                                                    "Temperature Dependent Thermal Conductivity", "k",
                                                    unit_categories::kThermalConductivity};
inline constexpr TemperatureCurveKind kDensity{EnableRule::kTransientHeat, "Temperature Dependent Density", "rho",
                                               unit_categories::kDensity};
inline constexpr TemperatureCurveKind kHeatCapacity{EnableRule::kTransientHeat, "Temperature Dependent Heat Capacity",
                                                    "C", unit_categories::kHeatCapacity};
inline constexpr TemperatureCurveKind kResistivity{EnableRule::kAlways, "Temperature Dependent Electrical Resistivity",
                                                   "rho", unit_categories::kElectricalResistivity};
inline constexpr TemperatureCurveKind kSeebeck{EnableRule::kAlways, "Temperature Dependent Seebeck Coefficient",
                                               "Seebeck Coef.", unit_categories::kSeebeck};
}  // namespace temperature_curves

// A value editor whose "T" button edits `value` as a table of `kind`.
struct TemperatureCurveRow {
  int editor;
  CDependentPropImpl* value;
  const TemperatureCurveKind* kind;
};

// The table editing `value` as a function of temperature: temperatures may not be negative, values
// must be positive.
ValueTable TemperatureTable(CDependentPropImpl* value, const TemperatureCurveKind& kind);
// The table of the row whose editor is `id`, when its physics are on; none otherwise.
std::optional<ValueTable> TemperatureCurveTable(std::span<const TemperatureCurveRow> rows, int id,
                                                const PhysicsSwitches& physics);

}  // namespace modeller
