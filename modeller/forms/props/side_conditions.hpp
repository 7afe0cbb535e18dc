// What the enclosure's open kinds (vents, openings) share of the conditions outside them: the
// gauge pressure and temperature as constants or, in a transient run, tables of time beside a
// "Transient" box, and the turbulence of the air that enters (an intensity or a turbulent
// viscosity by the document's turbulence model).
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CKelviaDoc;

namespace side_controls {
inline constexpr int kGaugePressure = 10351, kGaugeTable = 10352, kTemperature = 10357, kTemperatureTable = 10358;
inline constexpr int kTurbulence = 10489;
}  // namespace side_controls

inline constexpr int kKinematicViscosityCategory = 27;  // the units table's category

// The document's settings the conditions follow.
struct SideSettings {
  double refPressure = 101325.0;
  bool turbulence = false;  // turbulent flow with a model
  bool intensity = false;   // the model takes a turbulence intensity
};
SideSettings ReadSideSettings(CKelviaDoc* doc);

// The box beside a value's edit: shown and usable in a transient run only, checked for a table;
// a table's constant is not edited.
void ShowTimeTable(FormControls& controls, int edit, int box, const CDependentPropImpl& value, bool enabled,
                   bool transient);
// The table dialog's settings of the two values (none in a steady run).
std::optional<ValueTable> SideTimeTable(int id, CDependentPropImpl& gauge, CDependentPropImpl& temperature,
                                        const PhysicsSwitches& physics);

// The checks in their order: the absolute pressure outside stays above 0 (the table's smallest
// value in a transient run), then, with heat transfer, the temperature not below 0 K; the
// turbulence is checked by `ValidateSideTurbulence`.
Check ValidateSideGauge(const CDependentPropImpl& gauge, double typed, const SideSettings& settings,
                        const PhysicsSwitches& physics, const LimitField& field);
Check ValidateSideTemperature(const CDependentPropImpl& temperature, double typed, const PhysicsSwitches& physics,
                              const LimitField& field);
Check ValidateSideTurbulence(double turbulence, const SideSettings& settings, const common::CUnitsTable* units);

}  // namespace modeller
