// The Options' "Colors" page: the views' and the monitor's 23 colours in two groups; a colour
// row's "&Edit..." opens the colour chooser, the swatch shows the row's colour (none for a group).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CAppProfile;

namespace pref_colors_controls {
inline constexpr int kTree = 10322, kEdit = 10327, kSwatch = 10326;
}

inline constexpr std::size_t kPrefColourCount = 23;

// The rows as the page lists them: a group (index -1) and its colours (index into the page's 23).
struct ColourRow {
  const char* text;
  int index;
};
const std::array<ColourRow, kPrefColourCount + 2>& ColourRows();

class CPrefColorsPageForm : public CSettingsPageForm {
 public:
  // `choose`: the colour chooser opened on a colour (none chosen: nullopt).
  using Chooser = std::function<std::optional<std::uint32_t>(std::uint32_t initial)>;
  CPrefColorsPageForm(CAppProfile& profile, Chooser choose, int page);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm&) override { return std::nullopt; }
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  void LoadFromProfile();
  // The swatch's colour (0x00BBGGRR), or none when a group is selected (the button face shows).
  std::optional<std::uint32_t> SwatchColour() const;

 private:
  FormControl& C(CSettingsSheetForm& sheet, int id) const;
  void Select(CSettingsSheetForm& sheet);

  CAppProfile& profile_;
  Chooser choose_;
  int page_;
  std::array<std::uint32_t, kPrefColourCount> colours_{};
  int current_ = -1;
};

// "#RRGGBB" of a 0x00BBGGRR colour.
std::string ColourText(std::uint32_t colour);

}  // namespace modeller
