#include "modeller/forms/props/prop_dlg_hsx_form.hpp"

#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace hsx = hsx_controls;
namespace u = unit_categories;

namespace {
constexpr int kThermalExpansionCoefficient = 21;  // the units table's category of 1/K
}  // namespace

CPropDlgHSxForm::CPropDlgHSxForm(FormHost host, CProps_HSx& set)
    : CPropDlgBaseForm(std::move(host)), set_(set), power_(&set) {
  AddField(hsx::kPower, u::kPower, power_.Power());
  AddCheck(hsx::kDependence, nullptr);
  AddButton(hsx::kMenuButton);
  AddButton(hsx::kEditJoule);
  AddCheck(hsx::kJoule, nullptr);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
}

CPropDlgHSxForm::~CPropDlgHSxForm() = default;

std::int32_t CPropDlgHSxForm::PowerKind() const { return power_.Kind(); }

void CPropDlgHSxForm::AfterLoad() { power_.Show(Controls(), true); }

Check CPropDlgHSxForm::OnCheck(int id) {
  // Unchecking "Joule" or the dependence box makes the power constant.
  const FormControl* box = Control(id);
  if ((id == hsx::kJoule || id == hsx::kDependence) && box != nullptr && box->value == 0) power_.Uncheck(id, !Save());
  Load();  // a table is made in the table dialog, not by the box
  return std::nullopt;
}

PressOutcome CPropDlgHSxForm::OnButton(int id) {
  if (id == hsx::kEditJoule) {
    if (power_.Kind() != CProps_HSx::kJoule) return PressOutcome::Unknown();
    return PressOutcome::Opens(std::make_shared<CPropDlgJouleForm>(Host(), power_.Work()));
  }
  if (id != hsx::kMenuButton) return PressOutcome::Unknown();
  const int chosen = Host().selectPowerType ? Host().selectPowerType(power_.Kind(), Physics().transient) : 0;
  if (chosen != 0 && power_.Choose(chosen, Physics().transient, !Save())) Load();
  return PressOutcome::Done(false);
}

std::optional<ValueTable> CPropDlgHSxForm::TableOf(int id) {
  if (id != hsx::kPower) return std::nullopt;
  return power_.Table();
}

void CPropDlgHSxForm::OnTableChanged(int /*id*/) {
  power_.TableChanged(!Save());
  Load();
}

void CPropDlgHSxForm::StoreProperties() { set_.CopyFrom(power_.Finished(Physics().transient, !Save())); }

CPropDlgJouleForm::CPropDlgJouleForm(FormHost host, CProps_HSx& set) : CPropDlgBaseForm(std::move(host)), set_(set) {
  current_ = set.current;
  direction_ = set.currentAxis >= 0 && set.currentAxis <= 2 ? set.currentAxis : 0;
  resistivity_ = set.resistivity;
  tempCoeff_ = set.resistivityCoefficient;
  tref_ = set.referenceTemperature;
  tlow_ = set.beginTemperature;
  thigh_ = set.endTemperature;
  AddField(hsx::kCurrent, u::kCurrent, &current_);
  AddChoice(hsx::kCurrentDir, &direction_, {"x", "y", "z"});
  AddField(hsx::kResistivity, u::kElectricalResistivity, &resistivity_);
  AddField(hsx::kTempCoeff, kThermalExpansionCoefficient, &tempCoeff_);
  AddField(hsx::kTref, u::kTemperature, &tref_);
  AddField(hsx::kTlow, u::kTemperature, &tlow_);
  AddField(hsx::kThigh, u::kTemperature, &thigh_);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption("Joule Heating Properties");
}

Check CPropDlgJouleForm::Validate() {
  if (Check r = ValidateNotBelow(current_, 0, Limit(u::kCurrent, hsx::kCurrent))) return r;
  if (Check r = ValidateNotBelow(tref_, 0, Limit(u::kTemperature, hsx::kTref))) return r;
  if (Check r = ValidateNotBelow(tlow_, 0, Limit(u::kTemperature, hsx::kTlow))) return r;
  return ValidateNotBelow(thigh_, 0, Limit(u::kTemperature, hsx::kThigh));
}

void CPropDlgJouleForm::StoreProperties() {
  set_.current = current_;
  set_.currentAxis = direction_;
  set_.resistivity = resistivity_;
  set_.resistivityCoefficient = tempCoeff_;
  set_.referenceTemperature = tref_;
  set_.beginTemperature = tlow_;
  set_.endTemperature = thigh_;
}

}  // namespace modeller
