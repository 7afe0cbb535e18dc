// The Global Settings' "Fluid" page: the medium (gas, liquid, water, vacuum) and the properties of
// a gas or a liquid. Both sets of properties are checked whichever medium is chosen; the
// liquid's viscosity, density and conductivity may be tables of temperature. One heat capacity
// field serves the medium shown (gas or liquid); the other's value is kept. Vacuum turns the
// whole Flow page off and stores the flow off. "Materials..." takes the shown gas's or liquid's
// values from a library material; a value the material does not define keeps the page's.
#pragma once

#include <functional>

#include "modeller/forms/settings/settings_sheet_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CGlobalSettings;
class CMaterialObj;

namespace medium_controls {
inline constexpr int kMedium = 10170;  // the choice: 0 gas, 1 liquid, 2 water, 3 vacuum
inline constexpr int kHumidity = 10704, kMolarMass = 10187, kMolarMassLabel = 10188;
inline constexpr int kHeatCapacity = 10175, kHeatCapacityLabel = 10176;  // the medium shown's
inline constexpr int kMonatomic = 10189, kCollisionDiameter = 10160, kCharEnergy = 10158;
inline constexpr int kViscosity = 10166, kViscosityLabel = 10167, kViscosityTable = 11189;
inline constexpr int kConductivity = 10200, kConductivityLabel = 10201, kConductivityTable = 11526;
inline constexpr int kDensity = 10164, kDensityLabel = 10165, kDensityTable = 11190;
inline constexpr int kMaterials = 10185;  // the shown medium's values from the materials library
}  // namespace medium_controls

inline constexpr std::int32_t kMediumGas = 0, kMediumLiquid = 1, kMediumWater = 2, kMediumVacuum = 3;

class CGSMediumPageForm : public CSettingsPageForm {
 public:
  // `vacuum`: the sheet's flag, set when the page stores; `enableFlow`: the Flow page's controls
  // on or off with the medium.
  CGSMediumPageForm(CKelviaDoc& doc, bool& vacuum, std::function<void(CSettingsSheetForm&, bool)> enableFlow);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  CGSMediumPageForm(CKelviaDoc& doc, const CGlobalSettings& settings, bool& vacuum,
                    std::function<void(CSettingsSheetForm&, bool)> enableFlow);
  void Showing(CSettingsSheetForm& sheet);
  double& ShownHeatCapacity() { return shownCp_ == kMediumLiquid ? liquidCp_ : gasCp_; }
  void ShowLiquidValue(CSettingsSheetForm& sheet, std::size_t index);
  void TakeGas(const CMaterialObj& material);
  void TakeLiquid(const CMaterialObj& material);

  CKelviaDoc& doc_;
  bool& vacuum_;
  std::function<void(CSettingsSheetForm&, bool)> enableFlow_;
  std::int32_t medium_, monatomic_;
  double molarMass_, gasCp_, collisionDiameter_, charEnergy_, humidity_, liquidCp_;
  // Viscosity, conductivity, density (the exchange's order).
  CDependentPropImpl liquid_[3];
  std::int32_t shownCp_ = kMediumGas;  // whose heat capacity the field holds
};

}  // namespace modeller
