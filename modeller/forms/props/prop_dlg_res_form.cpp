#include "modeller/forms/props/prop_dlg_res_form.hpp"

#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/resistor.hpp"

namespace modeller {

namespace res = res_controls;
namespace u = unit_categories;

CPropDlgRESForm::CPropDlgRESForm(FormHost host, CProps_RES& resistor)
    : CPropDlgHSxForm(std::move(host), *resistor.heatSource), resistor_(resistor) {
  rjb_ = resistor.rJunctionBoard;
  rjc_ = resistor.rJunctionCase;
  rjs_ = resistor.rJunctionSide;
  density_ = resistor.density;
  heatCapacity_ = resistor.heatCapacity;
  emissivity_ = resistor.emissivity;
  initialTemp_ = resistor.initialTemperature;
  maxTemp_ = resistor.maxTemperature;
  AddField(res::kRjb, FieldRow(resistor, "rJunctionBoard"), &rjb_);
  AddField(res::kRjc, FieldRow(resistor, "rJunctionCase"), &rjc_);
  AddField(res::kRjs, FieldRow(resistor, "rJunctionSide"), &rjs_);
  AddField(res::kDensity, FieldRow(resistor, "density"), &density_, EnableRule::kTransientHeat);
  AddField(res::kHeatCapacity, FieldRow(resistor, "heatCapacity"), &heatCapacity_, EnableRule::kTransientHeat);
  AddField(res::kEmissivity, FieldRow(resistor, "emissivity"), &emissivity_);
  AddField(res::kInitialTemp, FieldRow(resistor, "initialTemperature"), &initialTemp_, EnableRule::kTransientHeat);
  AddField(res::kMaxTemp, FieldRow(resistor, "maxTemperature"), &maxTemp_);
  SetCaption(GetPropsKindName(resistor.GetKind()));
}

void CPropDlgRESForm::AfterLoad() {
  CPropDlgHSxForm::AfterLoad();
  Enable(res::kEmissivity, Physics().heatTransfer && Physics().radiation);
  // The power's kinds are chosen only where heat is solved.
  Enable(hsx_controls::kMenuButton, Physics().heatTransfer);
}

Check CPropDlgRESForm::Validate() {
  if (Check r = ValidateNotBelow(rjc_, 0, Limit(u::kThermalResistance, res::kRjc))) return r;
  if (Check r = ValidateNotBelow(rjb_, 0, Limit(u::kThermalResistance, res::kRjb))) return r;
  if (Check r = ValidateNotBelow(rjs_, 0, Limit(u::kThermalResistance, res::kRjs))) return r;
  // The emissivity, the temperatures and the body's heat storage (density and heat capacity above
  // 0, in transient runs) are held to their rows' ranges by the frame.
  return std::nullopt;
}

void CPropDlgRESForm::StoreProperties() {
  CPropDlgHSxForm::StoreProperties();  // the power's copy into the resistor's heat source
  resistor_.rJunctionBoard = rjb_;
  resistor_.rJunctionCase = rjc_;
  resistor_.rJunctionSide = rjs_;
  resistor_.density = density_;
  resistor_.heatCapacity = heatCapacity_;
  resistor_.emissivity = emissivity_;
  resistor_.initialTemperature = initialTemp_;
  resistor_.maxTemperature = maxTemp_;
}

}  // namespace modeller
