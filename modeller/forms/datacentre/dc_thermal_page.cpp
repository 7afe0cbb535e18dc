#include "modeller/forms/datacentre/dc_thermal_page.hpp"

#include "modeller/forms/datacentre/dc_unit_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/datacentre/cool_mdl_layout.hpp"

namespace modeller {

namespace t = dc_thermal_controls;
namespace u = unit_categories;

CDCThermalPage::CDCThermalPage(CDCUnitForm& form, int panel) : form_(form), panel_(panel) {
  const EnableRule all = EnableRule::kAlways;
  form.AddChoice(t::kSupplyMode, &supplyMode_, {"Constant Supply Temperature", "Variable Supply Temperature"}, all, panel);
  form.AddField(t::kSupplyT, u::kTemperature, &supplyT_, all, panel);
  form.AddCheck(t::kThermostat, &thermostat_, all, panel);
  form.AddField(t::kThermostatT, u::kTemperature, &thermostatT_, all, panel);
  form.AddChoice(t::kLawMode, &lawMode_, {"Operating Point", "Two Points"}, all, panel);
  form.AddField(t::kOpReturnT, u::kTemperature, &opReturnT_, all, panel);
  form.AddField(t::kOpSupplyT, u::kTemperature, &opSupplyT_, all, panel);
  form.AddField(t::kRisePer5, -1, &risePer5_, all, panel);
  form.AddField(t::kReturnT1, u::kTemperature, &returnT_[0], all, panel);
  form.AddField(t::kHeat1, u::kPower, &heat_[0], all, panel);
  form.AddField(t::kReturnT2, u::kTemperature, &returnT_[1], all, panel);
  form.AddField(t::kHeat2, u::kPower, &heat_[1], all, panel);
}

bool CDCThermalPage::OwnsChoice(int id) const { return id == t::kSupplyMode || id == t::kLawMode; }

void CDCThermalPage::Load(const CCoolMdlLayout& w) {
  supplyMode_ = w.constantSupplyT ? 0 : 1;
  lawMode_ = w.useOperatingPoint ? 0 : 1;
  thermostat_ = w.thermostatControl ? 1 : 0;
  supplyT_ = w.supplyT;
  thermostatT_ = w.thermostatT;
  opReturnT_ = w.opReturnT;
  opSupplyT_ = w.opSupplyT;
  risePer5_ = w.supplyRisePer5;
  for (int i = 0; i < 2; ++i) {
    returnT_[i] = w.pointReturnT[i];
    heat_[i] = w.pointHeat[i];
  }
}

void CDCThermalPage::Store(CCoolMdlLayout& w) const {
  w.constantSupplyT = supplyMode_ == 0;
  w.useOperatingPoint = lawMode_ == 0;
  w.thermostatControl = thermostat_ != 0;
  w.supplyT = supplyT_;
  w.thermostatT = thermostatT_;
  w.opReturnT = opReturnT_;
  w.opSupplyT = opSupplyT_;
  w.supplyRisePer5 = risePer5_;
  for (int i = 0; i < 2; ++i) {
    w.pointReturnT[i] = returnT_[i];
    w.pointHeat[i] = heat_[i];
  }
}

void CDCThermalPage::ApplyRules() {
  // The controls show the user's choice before the values are read back.
  const bool constant = form_.Controls().FindIn(t::kSupplyMode, panel_)->value == 0;
  const bool twoPoints = form_.Controls().FindIn(t::kLawMode, panel_)->value == 1;
  const bool thermostat = form_.Controls().FindIn(t::kThermostat, panel_)->value != 0;
  form_.Enable(t::kSupplyT, constant, panel_);
  for (int id : {t::kThermostat, t::kLawMode}) form_.Enable(id, !constant, panel_);
  form_.Enable(t::kThermostatT, !constant && thermostat, panel_);
  for (int id : {t::kReturnT1, t::kHeat1, t::kReturnT2, t::kHeat2}) form_.Enable(id, !constant && twoPoints, panel_);
  for (int id : {t::kOpReturnT, t::kOpSupplyT, t::kRisePer5}) form_.Enable(id, !constant && !twoPoints, panel_);
}

Check CDCThermalPage::Validate() const {
  const LimitField supply = form_.Limit(u::kTemperature, t::kSupplyT);
  if (supplyMode_ == 0) return ValidateNotBelow(supplyT_, 0, supply);
  if (thermostat_ != 0)
    if (Check r = ValidateNotBelow(thermostatT_, 0, form_.Limit(u::kTemperature, t::kThermostatT))) return r;
  if (lawMode_ == 1) {
    if (Check r = ValidateNotBelow(returnT_[0], 0, form_.Limit(u::kTemperature, t::kReturnT1))) return r;
    if (Check r = ValidateNotBelow(returnT_[1], 0, form_.Limit(u::kTemperature, t::kReturnT2))) return r;
    // The law's slope divides by their difference.
    if (returnT_[0] == returnT_[1]) return Refusal{0, kEqualReturnTemperatures, t::kReturnT2};
    if (Check r = ValidateAbove(heat_[0], 0, form_.Limit(u::kPower, t::kHeat1))) return r;
    return ValidateAbove(heat_[1], 0, form_.Limit(u::kPower, t::kHeat2));
  }
  if (Check r = ValidateNotBelow(opReturnT_, 0, form_.Limit(u::kTemperature, t::kOpReturnT))) return r;
  if (Check r = ValidateNotBelow(opSupplyT_, 0, form_.Limit(u::kTemperature, t::kOpSupplyT))) return r;
  return ValidateAbove(risePer5_, 0, form_.Limit(-1, t::kRisePer5));
}

}  // namespace modeller
