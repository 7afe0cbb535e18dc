#include "modeller/forms/settings/grs_params_page_form.hpp"

#include <string>

#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/settings_fields.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace grs_params_page {
namespace gpar = grid_params_controls;
constexpr int kLength = unit_categories::kLength;

constexpr double kSmallestLength = 1e-8;  // m: tolerances and the minimum object size
constexpr double kAutomaticMinSize = 1e-6;  // m
constexpr double kDefaultStretch = 5.0, kDefaultAspect = 100.0, kDefaultZoneRatio = 8.0;
constexpr double kMostZoneRatio = 15.0;
// The project reader's own ranges for the two limits: a value past them would save a project
// that no longer opens.
constexpr double kMostStretch = 1e4, kMostAspect = 1e6;
constexpr std::array<int, 3> kExpert = {gpar::kZoneRatio, gpar::kMinSize, gpar::kMinSizeAuto};

LimitField ParamField(int control) { return {nullptr, -1, control}; }
}  // namespace grs_params_page
using namespace grs_params_page;

CGRSParamsPageForm::CGRSParamsPageForm(CGridGenSettings& settings, CProjectSettings& project, CSolverSettings& solver,
                                       double modelSize)
    : CSettingsPageForm("Parameters"), settings_(&settings), project_(project), solver_(solver), size_(modelSize > 0 ? modelSize : 1.0) {
  zoneRatio_ = solver_.gridZoneRatio;
  LoadProject();
  LoadMembers();
}

void CGRSParamsPageForm::LoadMembers() {
  const CGridGenSettings& s = *settings_;
  for (std::size_t a = 0; a < 3; ++a) {
    anchor_[a] = size_ * s.ATolerance.Data[a];
    editable_[a] = size_ * s.ETolerance.Data[a];
  }
  isotropic_ = s.ATolerance.Isotropic != 0;
  preserve_ = s.PreserveChannels != 0;
  cellsInChannels_ = s.MinCellsInChannels;
  cellsInSolids_ = s.MinCellsInSolids;
  minGcsRecalc_ = s.MinGCSRecalc;
  stretch_ = s.MaxStretchRatio;
  stretchDefault_ = s.IsDefaultMaxStretchRatio != 0;
  aspect_ = s.MaxAspectRatio;
  aspectDefault_ = s.IsDefaultMaxAspectRatio != 0;
}

void CGRSParamsPageForm::LoadProject() {
  minSize_ = project_.minObjectSize;
  minSizeAuto_ = project_.minObjectSizeDefault;
}

void CGRSParamsPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddCheckBox(gpar::kIsotropic, page);
  for (std::size_t a = 0; a < 3; ++a) {
    sheet.AddEdit(gpar::kAnchor[a], page);
    sheet.AddEdit(gpar::kEditable[a], page);
  }
  sheet.AddCheckBox(gpar::kPreserveChannels, page);
  sheet.AddEdit(gpar::kCellsInChannels, page);
  sheet.AddEdit(gpar::kCellsInSolids, page);
  sheet.AddEdit(gpar::kStretch, page);
  sheet.AddCheckBox(gpar::kStretchDefault, page);
  sheet.AddEdit(gpar::kAspect, page);
  sheet.AddCheckBox(gpar::kAspectDefault, page);
  sheet.AddEdit(gpar::kZoneRatio, page);
  sheet.AddEdit(gpar::kMinSize, page);
  sheet.AddCheckBox(gpar::kMinSizeAuto, page);
}

void CGRSParamsPageForm::Load(CSettingsSheetForm& sheet) {
  sheet.At(gpar::kIsotropic).value = isotropic_ ? 1 : 0;
  for (std::size_t a = 0; a < 3; ++a) {
    sheet.ShowValue(gpar::kAnchor[a], kLength, anchor_[a]);
    sheet.ShowValue(gpar::kEditable[a], kLength, editable_[a]);
  }
  sheet.At(gpar::kPreserveChannels).value = preserve_ ? 1 : 0;
  sheet.At(gpar::kCellsInChannels).text = std::to_string(cellsInChannels_);
  sheet.At(gpar::kCellsInSolids).text = std::to_string(cellsInSolids_);
  sheet.ShowValue(gpar::kStretch, -1, stretch_);
  sheet.At(gpar::kStretchDefault).value = stretchDefault_ ? 1 : 0;
  sheet.ShowValue(gpar::kAspect, -1, aspect_);
  sheet.At(gpar::kAspectDefault).value = aspectDefault_ ? 1 : 0;
  sheet.ShowValue(gpar::kZoneRatio, -1, zoneRatio_);
  sheet.ShowValue(gpar::kMinSize, kLength, minSize_);
  sheet.At(gpar::kMinSizeAuto).value = minSizeAuto_ ? 1 : 0;
  sheet.SetEnabled(gpar::kMinSize, !minSizeAuto_);
  IsotropicRule(sheet);
  DefaultsRule(sheet);
  if (!loaded_)
    for (int id : kExpert) sheet.SetShown(id, false);
  loaded_ = true;
}

// Isotropic: the X tolerances stand for all three axes.
void CGRSParamsPageForm::IsotropicRule(CSettingsSheetForm& sheet) {
  isotropic_ = sheet.At(gpar::kIsotropic).value != 0;
  for (std::size_t a = 1; a < 3; ++a) {
    sheet.SetEnabled(gpar::kAnchor[a], !isotropic_);
    sheet.SetEnabled(gpar::kEditable[a], !isotropic_);
  }
  if (!isotropic_) return;
  double v = 0;
  for (const auto& ids : {gpar::kAnchor, gpar::kEditable})
    if (sheet.PeekValue(ids[0], kLength, v)) sheet.At(ids[1]).text = sheet.At(ids[2]).text = sheet.At(ids[0]).text;
}

void CGRSParamsPageForm::DefaultsRule(CSettingsSheetForm& sheet) {
  stretchDefault_ = sheet.At(gpar::kStretchDefault).value != 0;
  aspectDefault_ = sheet.At(gpar::kAspectDefault).value != 0;
  if (stretchDefault_) sheet.ShowValue(gpar::kStretch, -1, kDefaultStretch);
  if (aspectDefault_) sheet.ShowValue(gpar::kAspect, -1, kDefaultAspect);
  sheet.SetEnabled(gpar::kStretch, !stretchDefault_);
  sheet.SetEnabled(gpar::kAspect, !aspectDefault_);
}

PressOutcome CGRSParamsPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id == gpar::kIsotropic || (isotropic_ && (id == gpar::kAnchor[0] || id == gpar::kEditable[0]))) {
    IsotropicRule(sheet);
  } else if (id == gpar::kStretchDefault || id == gpar::kAspectDefault) {
    DefaultsRule(sheet);
  } else if (id == gpar::kMinSizeAuto) {
    minSizeAuto_ = sheet.At(id).value != 0;
    sheet.SetEnabled(gpar::kMinSize, !minSizeAuto_);
    if (minSizeAuto_) sheet.ShowValue(gpar::kMinSize, kLength, kAutomaticMinSize);
  } else {
    return PressOutcome::Unknown();
  }
  return std::nullopt;
}

void CGRSParamsPageForm::ToggleExpert(CSettingsSheetForm& sheet) {
  const bool show = !sheet.At(gpar::kZoneRatio).shown;
  for (int id : kExpert) sheet.SetShown(id, show);
}

Check CGRSParamsPageForm::Exchange(CSettingsSheetForm& sheet) {
  std::int32_t channels = 0, solids = 0;
  if (Check r = settings_fields::ReadInt(sheet, gpar::kCellsInChannels, channels)) return r;
  if (Check r = ValidateInRange(channels, 1, 100, ParamField(gpar::kCellsInChannels))) return r;
  if (Check r = settings_fields::ReadInt(sheet, gpar::kCellsInSolids, solids)) return r;
  if (Check r = ValidateInRange(solids, 1, 100, ParamField(gpar::kCellsInSolids))) return r;
  const bool isotropic = sheet.At(gpar::kIsotropic).value != 0;
  std::array<double, 3> anchor{}, editable{};
  for (std::size_t a = 0; a < 3; ++a) {
    const std::size_t from = isotropic ? 0 : a;
    if (Check r = sheet.ReadValue(gpar::kAnchor[from], kLength, anchor[a])) return r;
    if (Check r = sheet.ReadValue(gpar::kEditable[from], kLength, editable[a])) return r;
  }
  double stretch = 0, aspect = 0, ratio = 0, minSize = 0;
  if (Check r = sheet.ReadValue(gpar::kStretch, -1, stretch)) return r;
  if (Check r = sheet.ReadValue(gpar::kAspect, -1, aspect)) return r;
  if (Check r = sheet.ReadValue(gpar::kZoneRatio, -1, ratio)) return r;
  if (Check r = sheet.ReadValue(gpar::kMinSize, kLength, minSize)) return r;
  // The checks, first failure ends them; lengths refused with their limit in the unit shown.
  const double most = size_ / 10.0;
  for (std::size_t a = 0; a < 3; ++a) {
    const std::size_t at = isotropic ? 0 : a;
    if (Check r = ValidateInRange(anchor[a], kSmallestLength, most, sheet.LimitOf(kLength, gpar::kAnchor[at]))) return r;
    // A negative editable tolerance is refused too: the project reader would not take it back.
    if (Check r = ValidateInRange(editable[a], 0.0, most, sheet.LimitOf(kLength, gpar::kEditable[at]))) return r;
  }
  if (Check r = ValidateInRange(stretch, 1.0, kMostStretch, ParamField(gpar::kStretch))) return r;
  if (Check r = ValidateInRange(aspect, 1.0, kMostAspect, ParamField(gpar::kAspect))) return r;
  if (Check r = ValidateInRange(ratio, 1.0, kMostZoneRatio, ParamField(gpar::kZoneRatio))) return r;
  if (Check r = ValidateNotBelow(minSize, kSmallestLength, sheet.LimitOf(kLength, gpar::kMinSize))) return r;
  isotropic_ = isotropic;
  anchor_ = anchor;
  editable_ = editable;
  preserve_ = sheet.At(gpar::kPreserveChannels).value != 0;
  cellsInChannels_ = channels;
  cellsInSolids_ = solids;
  stretch_ = stretch;
  stretchDefault_ = sheet.At(gpar::kStretchDefault).value != 0;
  aspect_ = aspect;
  aspectDefault_ = sheet.At(gpar::kAspectDefault).value != 0;
  zoneRatio_ = ratio;
  minSize_ = minSize;
  minSizeAuto_ = sheet.At(gpar::kMinSizeAuto).value != 0;
  return std::nullopt;
}

void CGRSParamsPageForm::Store(CSettingsSheetForm&) {
  CGridGenSettings& s = *settings_;
  for (std::size_t a = 0; a < 3; ++a) {
    s.ATolerance.Data[a] = anchor_[a] / size_;
    s.ETolerance.Data[a] = editable_[a] / size_;
  }
  s.ATolerance.Isotropic = s.ETolerance.Isotropic = isotropic_ ? 1 : 0;
  s.PreserveChannels = preserve_ ? 1 : 0;
  s.MinCellsInChannels = cellsInChannels_;
  s.MinCellsInSolids = cellsInSolids_;
  s.MinGCSRecalc = minGcsRecalc_;
  s.MaxStretchRatio = stretch_;
  s.IsDefaultMaxStretchRatio = stretchDefault_ ? 1 : 0;
  s.MaxAspectRatio = aspect_;
  s.IsDefaultMaxAspectRatio = aspectDefault_ ? 1 : 0;
  if (minSizeAuto_)
    project_.ResetMinObjectSize();
  else
    project_.SetMinObjectSize(minSize_);
  solver_.gridZoneRatio = zoneRatio_;
}

void CGRSParamsPageForm::Reset(CSettingsSheetForm& sheet) {
  settings_->SetDefaults();
  LoadMembers();
  zoneRatio_ = kDefaultZoneRatio;
  project_.ResetMinObjectSize();
  LoadProject();
  if (loaded_) Load(sheet);
}

void CGRSParamsPageForm::TakeSettings(CSettingsSheetForm& sheet, CGridGenSettings& settings) {
  double ratio = 0;
  if (loaded_ && sheet.PeekValue(gpar::kZoneRatio, -1, ratio)) zoneRatio_ = ratio;
  settings_ = &settings;
  Reload(sheet);
}

void CGRSParamsPageForm::Reload(CSettingsSheetForm& sheet) {
  LoadMembers();
  if (loaded_) Load(sheet);
}

}  // namespace modeller
