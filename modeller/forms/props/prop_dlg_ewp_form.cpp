#include "modeller/forms/props/prop_dlg_ewp_form.hpp"

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {

namespace ewp = ewp_controls;
namespace u = unit_categories;

namespace {
// The stored condition of each combo index, and back (the same table both ways).
constexpr std::int32_t kConditionOfIndex[4] = {0, 1, 3, 2};
constexpr const char* kModeTexts[3] = {"Constant", "T Curve", "Transient"};

// A value's "Transient" box on a panel: usable in a transient run only, checked for a table
// (whose constant is then not edited).
void ShowTimeBox(FormControls& controls, int panel, int edit, int box, const CDependentPropImpl& value, bool enabled,
                 bool transient) {
  const bool table = transient && value.IsDependent();
  FormControl& b = *controls.FindIn(box, panel);
  b.enabled = transient && enabled;
  b.value = table ? 1 : 0;
  controls.FindIn(edit, panel)->enabled = enabled && !table;
}
}  // namespace

CPropDlgEWPForm::CPropDlgEWPForm(FormHost host, CProps_EWP& set, double area)
    : CPropDlgBaseForm(std::move(host)), set_(set), area_(area > 0 ? area : 1.0) {
  if (const CGlobalSettings* g = Host().doc != nullptr ? Host().doc->GetGlobalSettings() : nullptr)
    globalAmbient_ = g->fTemperature;
  index_ = 3;
  for (std::int32_t i = 0; i < 4; ++i)
    if (kConditionOfIndex[i] == set.wallType) index_ = i;
  temperature_ = set.specifiedTemperature;
  flux_ = set.heatFlux;
  power_ = set.power;
  ambient_ = set.ambientTemperature;
  htcTemperature_ = set.htcTemperature;
  htcTime_ = set.htcTime;
  // The two coefficients share their constant.
  htcTime_.SetIndependentValue(htcTemperature_.GetIndependentValue());
  mode_ = set.htcChoice != 0 ? 2 : htcTemperature_.IsDependent() ? 1 : 0;
  temperatureValue_ = temperature_.GetIndependentValue();
  fluxValue_ = flux_.GetIndependentValue();
  powerValue_ = power_.GetIndependentValue();
  ambientValue_ = ambient_.GetIndependentValue();
  htcValue_ = HtcOfMode(mode_).GetIndependentValue();
  useGlobal_ = set.useDocumentAmbient != 0 ? 1 : 0;
  radiate_ = set.radiateToAmbient != 0 ? 1 : 0;
  emissivity_ = emissivityAtOpen_ = set.emissivity;
  solar_ = set.solarAbsorptivity;
  solarSpecified_ = set.solarEnabled != 0 ? 1 : 0;

  AddChoice(ewp::kCondition, &index_,
            {"Specified Temperature", "Specified Heat Flux", "Specified Power", "Heat Transfer Coefficient"});
  const EnableRule heat = EnableRule::kHeatTransfer;
  AddField(ewp::kTemperature, FieldRow(set, "specifiedTemperature"), &temperatureValue_, heat, ewp::kTemperaturePanel);
  AddCheck(ewp::kTemperatureTable, nullptr, heat, ewp::kTemperaturePanel).text = "Transient";
  AddField(ewp::kHeatFlux, FieldRow(set, "heatFlux"), &fluxValue_, heat, ewp::kHeatFluxPanel);
  AddCheck(ewp::kHeatFluxTable, nullptr, heat, ewp::kHeatFluxPanel).text = "Transient";
  Controls().Add(ewp::kPower, ControlKind::kEdit, ewp::kHeatFluxPanel).enabled = false;
  AddField(ewp::kPower, FieldRow(set, "power"), &powerValue_, heat, ewp::kPowerPanel);
  AddCheck(ewp::kPowerTable, nullptr, heat, ewp::kPowerPanel).text = "Transient";
  Controls().Add(ewp::kHeatFlux, ControlKind::kEdit, ewp::kPowerPanel).enabled = false;
  AddCheck(ewp::kGlobalAmbient, &useGlobal_, heat, ewp::kHtcPanel);
  AddField(ewp::kTemperature, FieldRow(set, "ambientTemperature"), &ambientValue_, heat, ewp::kHtcPanel);
  AddCheck(ewp::kTemperatureTable, nullptr, heat, ewp::kHtcPanel).text = "Transient";
  AddCheck(ewp::kRadiateToAmbient, &radiate_, EnableRule::kAlways, ewp::kHtcPanel).text = "Radiate to Ambient";
  AddField(ewp::kHtc, FieldRow(set, "htcTemperature"), &htcValue_, heat, ewp::kHtcPanel);
  AddCheck(ewp::kHtcTable, nullptr, heat, ewp::kHtcPanel);
  AddCheck(ewp::kHtcConstant, nullptr, heat, ewp::kHtcPanel).text = "Constant";
  AddButton(ewp::kMenuButton, heat, ewp::kHtcPanel);
  AddField(ewp::kEmissivity, FieldRow(set, "emissivity"), &emissivity_, EnableRule::kRadiation);
  AddCheck(ewp::kSolarSpecified, &solarSpecified_, EnableRule::kSolar);
  AddField(ewp::kSolarAbsorptivity, FieldRow(set, "solarAbsorptivity"), &solar_, EnableRule::kSolar);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
  ShowPanel(index_);
}

void CPropDlgEWPForm::ShowLinked(int panel) {
  // The flux's power over the patch, the power's flux: shown beside, not edited.
  const bool flux_panel = panel == ewp::kHeatFluxPanel;
  const FormControl& typed = *Controls().FindIn(flux_panel ? ewp::kHeatFlux : ewp::kPower, panel);
  double v = 0;
  if (!common::ParseDouble(typed.text.substr(0, 63).c_str(), v)) return;
  const common::CUnitsTable& units = *Host().units;
  const double si = units.ToSICurrent(flux_panel ? u::kHeatFlux : u::kPower, v, false);
  const double other = flux_panel ? si * area_ : si / area_;
  Controls().FindIn(flux_panel ? ewp::kPower : ewp::kHeatFlux, panel)->text =
      common::FormatDouble(units.FromSICurrent(flux_panel ? u::kPower : u::kHeatFlux, other, false));
}

void CPropDlgEWPForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  const bool heat = p.heatTransfer, transient = p.transient;
  ShowTimeBox(Controls(), ewp::kTemperaturePanel, ewp::kTemperature, ewp::kTemperatureTable, temperature_, heat, transient);
  ShowTimeBox(Controls(), ewp::kHeatFluxPanel, ewp::kHeatFlux, ewp::kHeatFluxTable, flux_, heat, transient);
  ShowTimeBox(Controls(), ewp::kPowerPanel, ewp::kPower, ewp::kPowerTable, power_, heat, transient);
  // The project's ambient is a constant the patch does not edit.
  ShowTimeBox(Controls(), ewp::kHtcPanel, ewp::kTemperature, ewp::kTemperatureTable, ambient_, heat && useGlobal_ == 0,
              transient);
  Controls().FindIn(ewp::kPower, ewp::kHeatFluxPanel)->enabled = false;
  Controls().FindIn(ewp::kHeatFlux, ewp::kPowerPanel)->enabled = false;
  ShowLinked(ewp::kHeatFluxPanel);
  ShowLinked(ewp::kPowerPanel);
  FormControl& table = *Controls().FindIn(ewp::kHtcTable, ewp::kHtcPanel);
  FormControl& constant = *Controls().FindIn(ewp::kHtcConstant, ewp::kHtcPanel);
  constant.shown = mode_ == 0;
  constant.value = 1;
  constant.enabled = false;
  table.shown = mode_ != 0;
  table.text = kModeTexts[mode_];
  table.value = HtcOfMode(mode_).IsDependent() ? 1 : 0;
  Enable(ewp::kHtc, heat && !(mode_ != 0 && HtcOfMode(mode_).IsDependent()), ewp::kHtcPanel);
  Enable(ewp::kSolarAbsorptivity, p.solar && solarSpecified_ != 0);
  ShowPanel(index_);
}

void CPropDlgEWPForm::OpenTableAbove(int edit) {
  PressOutcome table = OpenTable(edit);
  if (table.child) OpenAbove(std::move(table.child));
}

PressOutcome CPropDlgEWPForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    if (id == ewp::kHtc) {
      const std::int32_t mode = pending_ >= 0 ? pending_ : mode_;
      pending_ = -1;
      // A table emptied or never given leaves the coefficient constant.
      SwitchMode(HtcOfMode(mode).IsDependent() ? mode : 0);
      return std::nullopt;
    }
    AfterLoad();
    return std::nullopt;
  }
  if (event.Typed()) {
    if (id == ewp::kHeatFlux && ShownPanel() == ewp::kHeatFluxPanel) ShowLinked(ewp::kHeatFluxPanel);
    if (id == ewp::kPower && ShownPanel() == ewp::kPowerPanel) ShowLinked(ewp::kPowerPanel);
    return std::nullopt;
  }
  if (id == ewp::kSolarSpecified) {
    solarSpecified_ = Control(id)->value;
    AfterLoad();
  } else if (id == ewp::kGlobalAmbient) {
    (void)Save();
    useGlobal_ = Control(id)->value;
    // The project's ambient, as a constant.
    if (useGlobal_ != 0) ambient_.SetValue(ambientValue_ = globalAmbient_);
    Load();
  } else if (id == ewp::kHtcTable) {
    if (Control(id)->value == 0) {
      SwitchMode(0);  // the table cleared: a constant again
    } else {
      AfterLoad();
      // Ticked without a table yet: the table dialog opens for one.
      if (!HtcOfMode(mode_).IsDependent()) OpenTableAbove(ewp::kHtc);
    }
  } else if (id == ewp::kTemperatureTable || id == ewp::kHeatFluxTable || id == ewp::kPowerTable) {
    CDependentPropImpl& value = id == ewp::kHeatFluxTable ? flux_
                                : id == ewp::kPowerTable  ? power_
                                : ShownPanel() == ewp::kHtcPanel ? ambient_
                                                                 : temperature_;
    const int editor = id == ewp::kHeatFluxTable ? ewp::kHeatFlux : id == ewp::kPowerTable ? ewp::kPower : ewp::kTemperature;
    FollowTableBox(id, value, editor);
  } else if (id == ewp::kCondition) {
    FormControl& combo = *Controls().FindIn(ewp::kCondition, kDialogItself);
    const std::int32_t chosen = combo.value;
    if (Check refused = SaveBeforeChoiceChange(combo, index_)) return refused;
    index_ = chosen;
    AfterLoad();
  } else {
    if (id != ewp::kMenuButton || ShownPanel() != ewp::kHtcPanel) return PressOutcome::Unknown();
    const bool transient = Physics().transient;
    const int chosen = Host().selectPowerType ? Host().selectPowerType(mode_, transient) : 0;
    pending_ = -1;  // a kind chosen before and given no table is forgotten
    const int items[3] = {ewp::kConstantItem, ewp::kCurveItem, ewp::kTransientItem};
    for (std::int32_t mode = 0; mode < 3; ++mode) {
      if (items[mode] != chosen) continue;
      if (mode == 2 && !transient) break;  // a table of time belongs to a transient run
      CDependentPropImpl& value = HtcOfMode(mode);
      if (mode != 0 && !value.IsDependent()) value.SetDependent(true);  // a table the copy still has
      pending_ = mode != 0 && !value.IsDependent() ? mode : -1;
      if (pending_ < 0) SwitchMode(mode);
      // A curve or a time table not given yet: its table dialog opens for it.
      else return OpenTable(ewp::kHtc);
      break;
    }
    return PressOutcome::Done(false);
  }
  return std::nullopt;
}

void CPropDlgEWPForm::SwitchMode(std::int32_t mode) {
  if (!Save()) HtcOfMode(mode_).SetIndependentValue(htcValue_);
  // Modes 0 and 1 share the temperature coefficient; its constant is the time table's too.
  if (mode_ != 2) htcTime_.SetIndependentValue(htcTemperature_.GetIndependentValue());
  if (mode == 0) htcTemperature_.SetDependent(false);
  mode_ = mode;
  htcValue_ = HtcOfMode(mode_).GetIndependentValue();
  Load();
}

std::optional<ValueTable> CPropDlgEWPForm::TableOf(int id) {
  const PhysicsSwitches& p = Physics();
  const int panel = ShownPanel();
  if (id == ewp::kHtc && panel == ewp::kHtcPanel) {
    const std::int32_t mode = pending_ >= 0 ? pending_ : mode_;
    if (mode == 1)
      return ValueTable{&htcTemperature_, "Temperature Dependent HT Coefficient", {"T", u::kTemperature},
                        {"HT Coefficient", u::kHeatTransferCoefficient}, false, false, {}};
    if (mode == 2)
      return ValueTable{&htcTime_, "Time Dependent HT Coefficient", {"Time", u::kTime},
                        {"HT Coefficient", u::kHeatTransferCoefficient}, false, false, {}};
    return std::nullopt;
  }
  if (!p.transient || !p.heatTransfer) return std::nullopt;
  const TableColumn time{"Time", u::kTime};
  if (id == ewp::kTemperature && panel == ewp::kTemperaturePanel)
    return ValueTable{&temperature_, "Transient Temperature", time, {"T", u::kTemperature}, false, false, {}};
  if (id == ewp::kTemperature && panel == ewp::kHtcPanel && useGlobal_ == 0)
    return ValueTable{&ambient_, "Transient Temperature", time, {"T", u::kTemperature}, false, false, {}};
  if (id == ewp::kHeatFlux && panel == ewp::kHeatFluxPanel)
    return ValueTable{&flux_, "Transient Heat Flux", time, {"Q", u::kHeatFlux}, false, false, {}};
  if (id == ewp::kPower && panel == ewp::kPowerPanel)
    return ValueTable{&power_, "Transient Power", time, {"Power", u::kPower}, false, false, {}};
  return std::nullopt;
}

Check CPropDlgEWPForm::Validate() {
  const PhysicsSwitches& p = Physics();
  // The emissivity and the solar absorptivity are held to their rows' ranges by the frame.
  // Every panel, shown or not: the stored condition may change later without this dialog.
  const auto smallest = [&](CDependentPropImpl& value, double typed, bool table_offered) {
    value.SetIndependentValue(typed);
    return table_offered && value.IsDependent() ? GetDependentPropMin(value, false) : typed;
  };
  if (Check r = ValidateAbove(smallest(HtcOfMode(mode_), htcValue_, mode_ != 0), 0,
                              Limit(u::kHeatTransferCoefficient, ewp::kHtc)))
    return r;
  if (Check r = ValidateNotBelow(smallest(ambient_, ambientValue_, p.transient), 0, Limit(u::kTemperature, ewp::kTemperature)))
    return r;
  return ValidateAbove(smallest(temperature_, temperatureValue_, p.transient), 0, Limit(u::kTemperature, ewp::kTemperature));
}

void CPropDlgEWPForm::StoreProperties() {
  set_.wallType = kConditionOfIndex[index_ >= 0 && index_ < 4 ? index_ : 3];
  set_.emissivity = emissivity_;
  set_.solarAbsorptivity = solar_;
  set_.solarEnabled = solarSpecified_;
  set_.useDocumentAmbient = useGlobal_;
  set_.radiateToAmbient = radiate_;
  temperature_.SetIndependentValue(temperatureValue_);
  flux_.SetIndependentValue(fluxValue_);
  power_.SetIndependentValue(powerValue_);
  ambient_.SetIndependentValue(ambientValue_);
  set_.specifiedTemperature = temperature_;
  set_.heatFlux = flux_;
  set_.power = power_;
  set_.ambientTemperature = ambient_;
  HtcOfMode(mode_).SetIndependentValue(htcValue_);
  set_.htcChoice = mode_ == 2 ? 1 : 0;
  htcTime_.SetIndependentValue(htcTemperature_.GetIndependentValue());
  set_.htcTemperature = htcTemperature_;
  set_.htcTime = htcTime_;
}

std::uint64_t CPropDlgEWPForm::AcceptedHints() const {
  return emissivity_ != emissivityAtOpen_ ? doc_hints::kElementSettings : 0;
}

}  // namespace modeller
