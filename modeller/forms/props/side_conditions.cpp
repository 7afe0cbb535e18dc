#include "modeller/forms/props/side_conditions.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace u = unit_categories;

SideSettings ReadSideSettings(CKelviaDoc* doc) {
  SideSettings s;
  if (const CGlobalSettings* g = doc != nullptr ? doc->GetGlobalSettings() : nullptr) {
    s.refPressure = g->fPressure;
    s.turbulence = g->nFlowMode == 1 && g->nTurbModel != 0;
    s.intensity = g->nTurbModel == 1;
  }
  return s;
}

void ShowTimeTable(FormControls& controls, int edit, int box, const CDependentPropImpl& value, bool enabled,
                   bool transient) {
  const bool table = transient && value.IsDependent();
  if (FormControl* b = controls.FindIn(box, kDialogItself)) {
    b->shown = transient;
    b->enabled = transient && enabled;
    b->value = table ? 1 : 0;
  }
  if (FormControl* e = controls.FindIn(edit, kDialogItself)) e->enabled = enabled && !table;
}

std::optional<ValueTable> SideTimeTable(int id, CDependentPropImpl& gauge, CDependentPropImpl& temperature,
                                        const PhysicsSwitches& physics) {
  if (!physics.transient) return std::nullopt;
  if (id == side_controls::kGaugePressure)
    return ValueTable{&gauge, "Transient Pressure", {"Time", u::kTime}, {"P", u::kPressure}, false, false, {}};
  if (id == side_controls::kTemperature && physics.heatTransfer)
    return ValueTable{&temperature, "Transient Temperature", {"Time", u::kTime}, {"T", u::kTemperature}, false, false, {}};
  return std::nullopt;
}

Check ValidateSideGauge(const CDependentPropImpl& gauge, double typed, const SideSettings& settings,
                        const PhysicsSwitches& physics, const LimitField& field) {
  const double smallest = physics.transient && gauge.IsDependent() ? GetDependentPropMin(gauge, false) : typed;
  return ValidateAbove(smallest, -settings.refPressure, field);
}

Check ValidateSideTemperature(const CDependentPropImpl& temperature, double typed, const PhysicsSwitches& physics,
                              const LimitField& field) {
  if (!physics.heatTransfer) return std::nullopt;
  const double smallest = physics.transient && temperature.IsDependent() ? GetDependentPropMin(temperature, false) : typed;
  return ValidateNotBelow(smallest, 0, field);
}

Check ValidateSideTurbulence(double turbulence, const SideSettings& settings, const common::CUnitsTable* units) {
  if (!settings.turbulence) return std::nullopt;
  const int id = side_controls::kTurbulence;
  if (!settings.intensity) return ValidateNotBelow(turbulence, 0, {units, kKinematicViscosityCategory, id});
  if (Check r = ValidateNotBelow(turbulence, 0, {units, -1, id})) return r;
  return ValidateBelow(turbulence, 1, {units, -1, id});
}

}  // namespace modeller
