#include "modeller/forms/props/prop_dlg_hsx_form.hpp"

#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace hsx = hsx_controls;
namespace u = unit_categories;

namespace {
constexpr int kThermalExpansionCoefficient = 21;  // the units table's category of 1/K
}  // namespace

CPropDlgHSxForm::CPropDlgHSxForm(FormHost host, CProps_HSx& set)
    : CPowerKindsForm(std::move(host), set, kDialogItself, EnableRule::kAlways), set_(set) {
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
}

void CPropDlgHSxForm::StoreProperties() { StorePower(set_); }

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
