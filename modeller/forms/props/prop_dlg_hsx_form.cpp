#include "modeller/forms/props/prop_dlg_hsx_form.hpp"

#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace hsx = hsx_controls;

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
  AddField(hsx::kCurrent, FieldRow(set, "current"), &current_);
  AddChoice(hsx::kCurrentDir, &direction_, {"x", "y", "z"});
  AddField(hsx::kResistivity, FieldRow(set, "resistivity"), &resistivity_);
  AddField(hsx::kTempCoeff, FieldRow(set, "resistivityCoefficient"), &tempCoeff_);
  AddField(hsx::kTref, FieldRow(set, "referenceTemperature"), &tref_);
  AddField(hsx::kTlow, FieldRow(set, "beginTemperature"), &tlow_);
  AddField(hsx::kThigh, FieldRow(set, "endTemperature"), &thigh_);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption("Joule Heating Properties");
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
