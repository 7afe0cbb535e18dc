#include "modeller/forms/settings/pref_colors_page_form.hpp"

#include <cstdio>
#include <stdexcept>

#include "modeller/profile/app_profile.hpp"

namespace modeller {

namespace pref_colors_page {
namespace cc = pref_colors_controls;

// The page's index order: the 13 view colours, the monitor's background, labels and rulers, the
// two grid-bounds colours, the five residuals. Where each is kept in the profile:
struct Slot {
  bool monitor;
  std::size_t at;
};
Slot SlotOf(std::size_t index) {
  if (index < 13) return {false, index};
  if (index < 16) return {true, index - 13};
  if (index < 18) return {false, index - 3};
  return {true, index - 15};
}
}  // namespace pref_colors_page
using namespace pref_colors_page;

const std::array<ColourRow, kPrefColourCount + 2>& ColourRows() {
  static const std::array<ColourRow, kPrefColourCount + 2> rows = {{
      {"Views", -1},
      {"Background", 0},
      {"Labels", 1},
      {"Lines and frames", 2},
      {"Current component", 3},
      {"Selected components", 4},
      {"Selection frame", 5},
      {"Selection handles", 6},
      {"Anchor grid lines", 7},
      {"Non-anchor grid lines", 8},
      {"Snap grid", 9},
      {"Snap anchor lines", 10},
      {"Reference point", 11},
      {"New components color", 12},
      {"Active grid bounds", 16},
      {"Non-active grid bounds", 17},
      {"Monitor", -1},
      {"Background", 13},
      {"Labels", 14},
      {"Rulers", 15},
      {"Pressure Residual", 18},
      {"X Velocity Residual", 19},
      {"Y Velocity Residual", 20},
      {"Z Velocity Residual", 21},
      {"Temperature Residual", 22},
  }};
  return rows;
}

std::string ColourText(std::uint32_t c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
  return text;
}

CPrefColorsPageForm::CPrefColorsPageForm(CAppProfile& profile, Chooser choose, int page)
    : CSettingsPageForm("Colors"), profile_(profile), choose_(std::move(choose)), page_(page) {
  LoadFromProfile();
}

void CPrefColorsPageForm::LoadFromProfile() {
  for (std::size_t i = 0; i < kPrefColourCount; ++i) {
    const Slot s = SlotOf(i);
    colours_[i] = s.monitor ? profile_.MonitorColour(s.at) : profile_.ViewColour(s.at);
  }
}

// Its own controls by page: the tree bears the id of the General page's solver-copy box.
FormControl& CPrefColorsPageForm::C(CSettingsSheetForm& sheet, int id) const {
  return PageControl(sheet, id, page_, "colors page");
}

void CPrefColorsPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  CheckAddedAt(page, page_, "colors page");
  std::vector<std::string> texts;
  for (const ColourRow& row : ColourRows()) texts.push_back(row.index < 0 ? row.text : std::string("    ") + row.text);
  sheet.AddChoiceBox(cc::kTree, page, std::move(texts)).value = -1;
  sheet.AddButtonOn(cc::kEdit, page);
  sheet.AddEdit(cc::kSwatch, page).enabled = false;
}

void CPrefColorsPageForm::Load(CSettingsSheetForm& sheet) { Select(sheet); }

void CPrefColorsPageForm::Select(CSettingsSheetForm& sheet) {
  const int row = C(sheet, cc::kTree).value;
  current_ = row >= 0 && row < static_cast<int>(ColourRows().size()) ? ColourRows()[static_cast<std::size_t>(row)].index : -1;
  C(sheet, cc::kEdit).enabled = current_ >= 0;
  const std::optional<std::uint32_t> swatch = SwatchColour();
  C(sheet, cc::kSwatch).text = swatch ? ColourText(*swatch) : std::string();
}

std::optional<std::uint32_t> CPrefColorsPageForm::SwatchColour() const {
  if (current_ < 0) return std::nullopt;
  return colours_[static_cast<std::size_t>(current_)];
}

PressOutcome CPrefColorsPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  if (event.id == cc::kTree) {
    Select(sheet);
    return std::nullopt;
  }
  if (event.id != cc::kEdit) return PressOutcome::Unknown();
  Select(sheet);
  if (current_ < 0) return PressOutcome::Done(false);
  if (const std::optional<std::uint32_t> chosen = choose_ ? choose_(colours_[static_cast<std::size_t>(current_)]) : std::nullopt) {
    colours_[static_cast<std::size_t>(current_)] = *chosen & 0xFFFFFFu;
    Select(sheet);
  }
  return PressOutcome::Done(false);
}

void CPrefColorsPageForm::Store(CSettingsSheetForm&) {
  for (std::size_t i = 0; i < kPrefColourCount; ++i) {
    const Slot s = SlotOf(i);
    if (s.monitor)
      profile_.SetMonitorColour(s.at, colours_[i]);
    else
      profile_.SetViewColour(s.at, colours_[i]);
  }
}

}  // namespace modeller
