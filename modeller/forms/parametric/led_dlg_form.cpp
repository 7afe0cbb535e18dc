#include "modeller/forms/parametric/led_dlg_form.hpp"

#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/parametric/led.hpp"

namespace modeller {

namespace led = led_controls;
namespace u = unit_categories;

CLedDlgForm::CLedDlgForm(FormHost host, CLedObj& object) : CLayoutCopyForm(std::move(host), object) {
  AddNameField(led::kName);
  AddField(led::kWidth, u::kLength, &width_);
  AddField(led::kLength, u::kLength, &length_);
  AddField(led::kThickness, u::kLength, &thickness_);
  AddField(led::kRjb, u::kThermalResistance, &rjb_);
  AddField(led::kRjc, u::kThermalResistance, &rjc_);
  AddField(led::kRjs, u::kThermalResistance, &rjs_);
  AddField(led::kCurrent, u::kCurrent, &current_);
  AddField(led::kVoltage, u::kVoltage, &voltageValue_);
  AddButton(led::kVoltageCurve).text = "T Curve";
  AddField(led::kEfficiency, -1, &efficiency_);
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("LED");
}

void CLedDlgForm::OnOpen() {
  // The working copy stands on the object from here to the close; the opening layout waits.
  working_.Install();
  NameText() = working_.OpeningName();
  const CLedLayout& w = Working();
  width_ = w.size[0];
  length_ = w.size[1];
  thickness_ = w.size[2];
  rjb_ = w.rJunctionBoard;
  rjc_ = w.rJunctionCase;
  rjs_ = w.rJunctionSide;
  current_ = w.current;
  efficiency_ = w.efficiency;
  voltage_.Assign(w.voltage);
  voltageValue_ = voltage_.GetIndependentValue();
}

void CLedDlgForm::AfterLoad() {
  const bool table = voltage_.IsDependent();
  Controls().FindIn(led::kVoltageCurve, kDialogItself)->value = table ? 1 : 0;
  Enable(led::kVoltage, !table);
}

PressOutcome CLedDlgForm::OnControl(const ControlEvent& event) {
  if (event.TableChanged()) {
    Load();
    return std::nullopt;
  }
  if (event.id != led::kVoltageCurve) return PressOutcome::Unknown();
  return ToggleTable(voltage_, led::kVoltage, voltageValue_);
}

std::optional<ValueTable> CLedDlgForm::TableOf(int id) {
  if (id != led::kVoltage) return std::nullopt;
  return ValueTable{&voltage_, "T-dependent Voltage", {"T", u::kTemperature}, {"U", u::kVoltage}, false, false, {}};
}

Check CLedDlgForm::Validate() {
  // Every saving exchange puts the voltage into the working copy before the checks.
  voltage_.SetIndependentValue(voltageValue_);
  Working().voltage.Assign(voltage_);
  for (const auto& [value, control] : {std::pair{width_, led::kWidth}, {length_, led::kLength}, {thickness_, led::kThickness}})
    if (!(value > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, control);
  if (Check r = ValidateNotBelow(rjb_, 0, Limit(u::kThermalResistance, led::kRjb))) return r;
  if (Check r = ValidateNotBelow(rjc_, 0, Limit(u::kThermalResistance, led::kRjc))) return r;
  if (Check r = ValidateNotBelow(rjs_, 0, Limit(u::kThermalResistance, led::kRjs))) return r;
  if (Check r = ValidateAbove(current_, 0, Limit(u::kCurrent, led::kCurrent))) return r;
  // A table's smallest value counts: the LED's heat is (1 - efficiency) I V at every temperature.
  if (Check r = ValidateAbove(GetDependentPropMin(Working().voltage, false), 0, Limit(u::kVoltage, led::kVoltage)))
    return r;
  if (Check r = ValidateAbove(efficiency_, 0, Limit(-1, led::kEfficiency))) return r;
  return ValidateBelow(efficiency_, 100, Limit(-1, led::kEfficiency));
}

void CLedDlgForm::StoreProperties() {
  CLedLayout& w = Working();
  w.size[0] = width_;
  w.size[1] = length_;
  w.size[2] = thickness_;
  w.rJunctionBoard = rjb_;
  w.rJunctionCase = rjc_;
  w.rJunctionSide = rjs_;
  w.current = current_;
  w.efficiency = efficiency_;
  working_.Store(NameText(), Host().doc);
}

}  // namespace modeller
