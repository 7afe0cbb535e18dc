#include "modeller/forms/settings/grs_distrib_page_form.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "modeller/forms/settings/settings_fields.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"

namespace modeller {

namespace grs_distrib_page {
namespace gsize = grid_size_controls;

constexpr std::int32_t kCustomGrid = 3;
// The project reader takes no more cells a side than this: a larger maximum would save a
// project that no longer opens.
constexpr double kMostCells = 1e6;
// The presets' cells a side (coarse, medium, fine) at the presets' expansion factor.
constexpr double kPresetCells[3] = {10.0, 20.0, 50.0};
constexpr double kPresetFactor = 1.2;

LimitField SizeField(int control) { return {nullptr, -1, control}; }
// The stored count is a real used truncated; the field shows the whole cells.
std::string CellsText(double cells) { return std::to_string(static_cast<std::int64_t>(cells)); }
}  // namespace grs_distrib_page
using namespace grs_distrib_page;

CGRSDistribPageForm::CGRSDistribPageForm(CGridGenSettings& settings) : CSettingsPageForm("Grid Size"), settings_(&settings) { LoadMembers(); }

void CGRSDistribPageForm::LoadMembers() {
  const TNodesDistrib& d = settings_->NodesDistrib;
  isotropic_ = d.Isotropic != 0;
  for (std::size_t a = 0; a < 3; ++a) {
    factor_[a] = d.Data[a].ChangeFactor;
    cells_[a] = d.Data[a].CellSize;
    max_[a] = static_cast<std::int32_t>(d.Data[a].MaxNumCells);
  }
}

void CGRSDistribPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddCheckBox(gsize::kIsotropic, page);
  for (std::size_t a = 0; a < 3; ++a) {
    sheet.AddEdit(gsize::kCells[a], page);
    sheet.AddEdit(gsize::kMaxima[a], page);
    sheet.AddEdit(gsize::kFactors[a], page);
  }
}

void CGRSDistribPageForm::ShowCells(CSettingsSheetForm& sheet) {
  for (std::size_t a = 0; a < 3; ++a) sheet.At(gsize::kCells[a]).text = CellsText(cells_[a]);
}

void CGRSDistribPageForm::Load(CSettingsSheetForm& sheet) {
  sheet.At(gsize::kIsotropic).value = isotropic_ ? 1 : 0;
  for (std::size_t a = 0; a < 3; ++a) {
    sheet.ShowValue(gsize::kFactors[a], -1, factor_[a]);
    sheet.At(gsize::kMaxima[a]).text = std::to_string(max_[a]);
  }
  ShowCells(sheet);
  IsotropicRule(sheet);
  if (!loaded_)
    for (int id : gsize::kMaxima) sheet.SetShown(id, false);
  loaded_ = true;
}

// Isotropic: Y and Z follow X and cannot be edited.
void CGRSDistribPageForm::IsotropicRule(CSettingsSheetForm& sheet) {
  isotropic_ = sheet.At(gsize::kIsotropic).value != 0;
  for (std::size_t a = 1; a < 3; ++a)
    for (int id : {gsize::kMaxima[a], gsize::kFactors[a], gsize::kCells[a]}) sheet.SetEnabled(id, !isotropic_);
  if (!isotropic_) return;
  double x = 0;
  if (sheet.PeekValue(gsize::kFactors[0], -1, x) && x >= 1 && x <= 2) {
    factor_[1] = factor_[2] = x;
    sheet.At(gsize::kFactors[1]).text = sheet.At(gsize::kFactors[2]).text = sheet.At(gsize::kFactors[0]).text;
  }
  std::int32_t cells = 0;
  if (settings_fields::PeekInt(sheet, gsize::kCells[0], cells)) {
    cells_[0] = cells_[1] = cells_[2] = cells;
    sheet.At(gsize::kCells[1]).text = sheet.At(gsize::kCells[2]).text = CellsText(cells);
  }
}

PressOutcome CGRSDistribPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id == gsize::kIsotropic || id == gsize::kFactors[0] || id == gsize::kCells[0]) {
    if (id == gsize::kIsotropic || isotropic_) IsotropicRule(sheet);
    return std::nullopt;
  }
  for (std::size_t a = 0; a < 3; ++a) {
    if (id != gsize::kMaxima[a]) continue;
    std::int32_t typed = 0;
    if (!settings_fields::PeekInt(sheet, id, typed) || typed < 3) return std::nullopt;  // small or partial values change nothing
    // A count past the new maximum comes down to it; a smaller one stays as typed.
    const std::size_t last = a == 0 && isotropic_ ? 2 : a;
    for (std::size_t b = a; b <= last; ++b) {
      std::int32_t shown = 0;
      if (settings_fields::PeekInt(sheet, gsize::kCells[b], shown)) cells_[b] = shown;
      max_[b] = typed;
      if (b != a) sheet.At(gsize::kMaxima[b]).text = std::to_string(typed);
      if (cells_[b] > typed) {
        cells_[b] = typed;
        sheet.At(gsize::kCells[b]).text = CellsText(typed);
      }
    }
    if (last != a) IsotropicRule(sheet);
    return std::nullopt;
  }
  return PressOutcome::Unknown();
}

void CGRSDistribPageForm::ToggleExpert(CSettingsSheetForm& sheet) {
  const bool show = !sheet.At(gsize::kMaxima[0]).shown;
  for (int id : gsize::kMaxima) sheet.SetShown(id, show);
}

Check CGRSDistribPageForm::Exchange(CSettingsSheetForm& sheet) {
  const bool isotropic = sheet.At(gsize::kIsotropic).value != 0;
  const std::size_t axes = isotropic ? 1 : 3;
  std::array<double, 3> factor = factor_;
  std::array<std::int32_t, 3> max = max_;
  std::array<std::int32_t, 3> cells{};
  for (std::size_t a = 0; a < axes; ++a) {
    if (Check r = sheet.ReadValue(gsize::kFactors[a], -1, factor[a])) return r;
    if (Check r = ValidateInRange(factor[a], 1.0, 2.0, SizeField(gsize::kFactors[a]))) return r;
  }
  for (std::size_t a = 0; a < axes; ++a) {
    if (Check r = settings_fields::ReadInt(sheet, gsize::kMaxima[a], max[a])) return r;
    if (Check r = ValidateInRange(max[a], 2.0, kMostCells, SizeField(gsize::kMaxima[a]))) return r;
  }
  for (std::size_t a = 0; a < axes; ++a) {
    if (Check r = settings_fields::ReadInt(sheet, gsize::kCells[a], cells[a])) return r;
    if (Check r = ValidateInRange(cells[a], 1.0, max[a], SizeField(gsize::kCells[a]))) return r;
  }
  isotropic_ = isotropic;
  for (std::size_t a = 0; a < 3; ++a) {
    const std::size_t from = isotropic ? 0 : a;
    factor_[a] = factor[from];
    max_[a] = max[from];
    cells_[a] = cells[from];
  }
  return std::nullopt;
}

void CGRSDistribPageForm::Store(CSettingsSheetForm&) {
  CGridGenSettings& s = *settings_;
  if (!isotropic_) {
    s.SetGridType(kCustomGrid);
    s.NodesDistrib.Isotropic = 0;
    for (std::size_t a = 0; a < 3; ++a) {
      TNodesDistribAxis& axis = s.NodesDistrib.Data[a];
      axis.ChangeFactor = factor_[a];
      axis.CellSize = std::max(cells_[a], 2.0);
      axis.MaxNumCells = max_[a];
    }
    return;
  }
  const double sensitivity = s.NodesDistrib.Data[0].ContextSensitivity;
  // A preset stays when the X values are still the preset's own; anything else is custom.
  const bool preset = s.GenType >= 0 && s.GenType <= 2 && factor_[0] == kPresetFactor && cells_[0] == kPresetCells[s.GenType];
  if (!preset) s.SetGridType(kCustomGrid);
  s.NodesDistrib.Isotropic = 1;
  for (TNodesDistribAxis& axis : s.NodesDistrib.Data)
    axis = {factor_[0], std::max(cells_[0], 2.0), sensitivity, static_cast<double>(max_[0])};
}

void CGRSDistribPageForm::Reset(CSettingsSheetForm& sheet) {
  settings_->SetDefaults();
  LoadMembers();
  if (loaded_) Load(sheet);
}

void CGRSDistribPageForm::TakeSettings(CSettingsSheetForm& sheet, CGridGenSettings& settings) {
  settings_ = &settings;
  LoadMembers();
  if (loaded_) Load(sheet);
}

}  // namespace modeller
