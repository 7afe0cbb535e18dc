// The "Thermal Model" page of the CRAC and the cooling device: how the unit finds its supply
// temperature, a constant or a variable law (an operating point with the rise per 5 degrees of
// return rise, or two points of return temperature and sensible heat), with an optional
// thermostat.
#pragma once

#include <cstdint>

#include "modeller/forms/frame/refusal.hpp"

namespace modeller {

class CCoolMdlLayout;
class CDCUnitForm;

namespace dc_thermal_controls {
inline constexpr int kSupplyMode = 14038;  // 0 "Constant Supply Temperature", 1 "Variable Supply Temperature"
inline constexpr int kSupplyT = 14041, kThermostat = 14040, kThermostatT = 14043;
inline constexpr int kLawMode = 14018;  // 0 "Operating Point", 1 "Two Points"
inline constexpr int kOpReturnT = 14020, kOpSupplyT = 14021, kRisePer5 = 14022;
inline constexpr int kReturnT1 = 14023, kHeat1 = 14024, kReturnT2 = 14025, kHeat2 = 14026;
}  // namespace dc_thermal_controls

// Two equal return temperatures leave the two-point law without a slope.
inline constexpr const char* kEqualReturnTemperatures = "The two return temperatures must differ.";

class CDCThermalPage {
 public:
  // The page's controls on panel `panel` of `form`.
  CDCThermalPage(CDCUnitForm& form, int panel);
  CDCThermalPage(const CDCThermalPage&) = delete;
  CDCThermalPage& operator=(const CDCThermalPage&) = delete;

  void Load(const CCoolMdlLayout& layout);
  void Store(CCoolMdlLayout& layout) const;
  Check Validate() const;
  // The edits of the mode not chosen are disabled, as is the thermostat's value without it.
  void ApplyRules();
  bool OwnsChoice(int id) const;

 private:
  CDCUnitForm& form_;
  int panel_;
  std::int32_t supplyMode_ = 0, lawMode_ = 0, thermostat_ = 0;
  double supplyT_ = 0, thermostatT_ = 0, opReturnT_ = 0, opSupplyT_ = 0, risePer5_ = 0;
  double returnT_[2] = {0, 0}, heat_[2] = {0, 0};
};

}  // namespace modeller
