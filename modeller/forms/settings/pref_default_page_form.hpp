// The Options' "Default Settings" page: the profile's physical defaults for new projects and
// objects, one row each: a number in its category's current unit (the row's unit label changes
// that unit for the whole program) or a choice. OK writes them back and makes the reference
// temperature the ambient one, in the profile and in the open project.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CAppProfile;
class CKelviaDoc;

namespace pref_default_controls {
inline constexpr int kRowCount = 13;
// Row r's value is control kFirstValue + r, its unit label kFirstUnitLabel + r.
inline constexpr int kFirstValue = 10960, kFirstUnitLabel = 10980;
inline constexpr int kAmbientTemperature = 1, kGaugePressure = 5, kReferencePressure = 8, kReferenceTemperature = 9,
                     kMinimumTemperature = 12;
}  // namespace pref_default_controls

struct DefaultRow {
  const char* name;
  int category;                       // -1: a plain number or a choice
  std::vector<std::string> options;   // a choice's entries (empty: a number)
};
// The rows in their order on the page.
const std::vector<DefaultRow>& DefaultSettingsRows();

class CPrefDefaultPageForm : public CSettingsPageForm {
 public:
  explicit CPrefDefaultPageForm(CAppProfile& profile);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  void LoadFromProfile();
  // The ambient temperature of the last good exchange: OK makes it the reference temperature,
  // the profile's and the open project's.
  double AmbientTemperature() const { return values_[pref_default_controls::kAmbientTemperature]; }

 private:
  CAppProfile& profile_;
  std::array<double, pref_default_controls::kRowCount> values_{};
  std::array<std::string, pref_default_controls::kRowCount> shown_{};  // each number's text as loaded
};

}  // namespace modeller
