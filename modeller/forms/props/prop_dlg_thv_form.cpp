#include "modeller/forms/props/prop_dlg_thv_form.hpp"

#include <cmath>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"

#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/thermal_via.hpp"

namespace modeller {

namespace thv = thv_controls;
namespace u = unit_categories;

namespace {

std::int32_t MaterialIndex(std::int32_t stored) { return stored >= 0 && stored <= 2 ? stored : CProps_THV::kCustomMaterial; }

}  // namespace

CPropDlgTHVForm::CPropDlgTHVForm(FormHost host, CProps_THV& via, CCompObj* comp, int imported_count)
    : CPropDlgBaseForm(std::move(host)), via_(via), comp_(comp), imported_(imported_count) {
  count_ = via.viaCount;
  diameter_ = via.diameter;
  platingThickness_ = via.platingThickness;
  platingMaterial_ = MaterialIndex(via.platingMaterial);
  platingConductivity_ = via.plating[0];
  percentFilled_ = via.percentFilled;
  fillMaterial_ = MaterialIndex(via.fillMaterial);
  fillConductivity_ = via.fill[0];
  if (imported_ < 0) {
    AddField(thv::kCount, FieldRow(via, "viaCount"), &count_);
  } else {
    // An imported set's count is shown, not read back.
    FormControl& count = Controls().Add(thv::kCount, ControlKind::kEdit);
    count.text = std::to_string(imported_) + " (imported)";
  }
  AddField(thv::kDiameter, FieldRow(via, "diameter"), &diameter_);
  AddField(thv::kPlatingThickness, FieldRow(via, "platingThickness"), &platingThickness_);
  AddChoice(thv::kPlatingMaterial, &platingMaterial_, {"Copper (Pure)", "Copper (Aluminized)", "Custom"});
  AddField(thv::kPlatingConductivity, FieldRow(via, "plating[0]"), &platingConductivity_);
  AddField(thv::kPercentFilled, FieldRow(via, "percentFilled"), &percentFilled_);
  AddChoice(thv::kFillMaterial, &fillMaterial_, {"None", "Au/Sn Solder", "Custom"});
  AddField(thv::kFillConductivity, FieldRow(via, "fill[0]"), &fillConductivity_);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption(GetPropsKindName(via.GetKind()));
}

void CPropDlgTHVForm::AfterLoad() {
  Enable(thv::kCount, imported_ < 0);
  Enable(thv::kPlatingConductivity, platingMaterial_ == CProps_THV::kCustomMaterial);
  Enable(thv::kFillConductivity, fillMaterial_ == CProps_THV::kCustomMaterial);
}

// A preset shows its conductivity; "Custom" takes up the last value typed.
PressOutcome CPropDlgTHVForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  const bool plating = id == thv::kPlatingMaterial;
  if (!plating && id != thv::kFillMaterial) return PressOutcome::Unknown();
  const int index = Control(id)->value;
  std::int32_t& material = plating ? platingMaterial_ : fillMaterial_;
  material = index;
  FormControl* edit = Control(plating ? thv::kPlatingConductivity : thv::kFillConductivity);
  if (index != CProps_THV::kCustomMaterial) {
    const double preset = plating ? CProps_THV::kPlatingTable[index][0] : CProps_THV::kFillTable[index][0];
    edit->text = common::FormatDouble(Host().units->FromSICurrent(u::kThermalConductivity, preset, false));
  }
  AfterLoad();
  return std::nullopt;
}

Check CPropDlgTHVForm::Validate() {
  if (Check r = ValidateAbove(diameter_, 0, Limit(u::kLength, thv::kDiameter))) return r;
  if (imported_ < 0) {
    if (!(count_ == std::trunc(count_)) || std::fabs(count_) > 1e9)
      return WarnAndFocus(form_messages::kNotANumber, thv::kCount);
    if (count_ <= 1) return Refusal{thv::kCountTooSmall, "Please enter a number greater than 1.", thv::kCount};
    if (comp_ != nullptr) {
      double size[3] = {0, 0, 0};
      comp_->GetSize(size);
      // The holes stand in a square grid of the diameter's pitch over the footprint.
      if (std::trunc(size[1] / diameter_) * std::trunc(size[0] / diameter_) < count_)
        return Refusal{thv::kViasExceedArea,
                       "VIAs exceed specified area. Reduce the VIAs' diameter and/or number and try again.",
                       thv::kCount};
    }
  }
  if (Check r = ValidateAbove(platingThickness_, 0, Limit(u::kLength, thv::kPlatingThickness))) return r;
  if (Check r = ValidateAbove(platingConductivity_, 0, Limit(u::kThermalConductivity, thv::kPlatingConductivity)))
    return r;
  if (Check r = ValidateInRange(percentFilled_, 0, 100, Limit(-1, thv::kPercentFilled))) return r;
  if (percentFilled_ > 0 && fillMaterial_ == CProps_THV::kCustomMaterial)
    return ValidateAbove(fillConductivity_, 0, Limit(u::kThermalConductivity, thv::kFillConductivity));
  return std::nullopt;
}

void CPropDlgTHVForm::StoreProperties() {
  via_.diameter = diameter_;
  via_.platingThickness = platingThickness_;
  if (imported_ < 0) via_.viaCount = static_cast<std::int32_t>(count_);
  via_.percentFilled = percentFilled_;
  via_.platingMaterial = platingMaterial_;
  if (platingMaterial_ == CProps_THV::kCustomMaterial) via_.plating[0] = platingConductivity_;
  via_.fillMaterial = fillMaterial_;
  if (fillMaterial_ == CProps_THV::kCustomMaterial) via_.fill[0] = fillConductivity_;
  if (comp_ != nullptr) {
    double size[3] = {0, 0, 0};
    comp_->GetSize(size);
    via_.UpdateDerived(size[0], size[1], FindViaBoard(comp_));
  }
}

}  // namespace modeller
