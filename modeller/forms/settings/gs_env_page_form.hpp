// The Global Settings' "Environment" page: reference temperature, pressure or altitude, gravity
// and the (expert) length scale. Typing an altitude shows the standard atmosphere's pressure at
// once and writes both into the settings so that the program sees them; the sheet puts the
// opening values back when it is cancelled. Leaving the page with another reference temperature
// asks whether the components' initial temperatures follow it.
#pragma once

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CGlobalSettings;

namespace env_controls {
inline constexpr int kTemperature = 10202, kTemperatureLabel = 10203;
inline constexpr int kPressureGiven = 10972;  // the choice: 0 pressure given, 1 altitude given
inline constexpr int kPressure = 10193, kPressureLabel = 10194;
inline constexpr int kAltitude = 10684, kAltitudeLabel = 11071;
inline constexpr int kGravityX = 10171, kGravityY = 10172, kGravityZ = 10173, kGravityLabel = 10174;
inline constexpr int kLengthScale = 11549, kLengthScaleLabel = 11550, kAutoLengthScale = 11551;
}  // namespace env_controls

class CGSEnvPageForm : public CSettingsPageForm {
 public:
  // The document's settings are looked up at every use: an undo replaces them.
  explicit CGSEnvPageForm(CKelviaDoc& doc);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  Check Leave(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  void ToggleExpert(CSettingsSheetForm& sheet) override;

  // The altitude preview's fields as the sheet opened (Cancel and the commits put them back).
  void PutBackPreview();
  double Temperature() const { return temperature_; }
  double BaseTemperature() const { return baseTemperature_; }

 private:
  CGSEnvPageForm(CKelviaDoc& doc, const CGlobalSettings& settings);
  void Enabling(CSettingsSheetForm& sheet);
  double AutomaticLengthScale() const;
  CGlobalSettings& Settings() const;

  CKelviaDoc& doc_;
  double temperature_, pressure_, altitude_, lengthScale_;
  double gravity_[3];
  std::int32_t altitudeGiven_, autoLengthScale_;
  double baseTemperature_;
  double openingAltitude_, openingPressure_;
};

}  // namespace modeller
