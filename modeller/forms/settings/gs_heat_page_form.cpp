#include "modeller/forms/settings/gs_heat_page_form.hpp"

#include <cmath>
#include <numbers>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
namespace hc = heat_controls;
namespace u = unit_categories;
constexpr double kPi = std::numbers::pi, kHalfPi = std::numbers::pi / 2, kDegree = 0.017453292519943295;
constexpr double kNorthVectors[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
constexpr int kSolarControls[] = {hc::kElevation, hc::kElevationSlider, hc::kAzimuth, hc::kAzimuthSlider, hc::kNorth, hc::kFlux};
constexpr int kSizeControls[] = {hc::kInteriorPatch, hc::kEnclosurePatch, hc::kMinSize, hc::kMinPercent, hc::kReset};
constexpr int kFastModel = 1, kAdvancedModel = 2;

bool Position(const std::string& text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || v < -100000 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

double ElevationOfPosition(int p) { return p <= 0 ? 0.0 : p >= 90 ? kHalfPi : p * kHalfPi / 90.0; }
double AzimuthOfPosition(int p) { return p <= 0 ? -kPi : p >= 360 ? kPi : p * 2 * kPi / 360.0 - kPi; }

int PositionOfElevation(double radians) {
  const double e = radians / kDegree;
  return e <= 0 ? 0 : e >= 90 ? 90 : static_cast<int>(e);
}

int PositionOfAzimuth(double radians) {
  const double a = radians / kDegree;
  return a <= -180 ? 0 : a >= 180 ? 360 : static_cast<int>(a + 180);
}

int NorthIndexOf(const double v[3]) {
  for (int i = 0; i < 6; ++i)
    if (v[0] == kNorthVectors[i][0] && v[1] == kNorthVectors[i][1] && v[2] == kNorthVectors[i][2]) return i;
  return -1;
}

HeatPageModel HeatModelOfData(const CPreprocModelData* data) {
  HeatPageModel model;
  if (data != nullptr) {
    model.size = data->GetModelSize();
    model.fastUnavailable = data->IsFastRadiationUnavailable();
  }
  if (!(model.size > 0)) model.size = 1.0;
  return model;
}

CGSHeatPageForm::CGSHeatPageForm(CKelviaDoc& doc, HeatPageModel model)
    : CGSHeatPageForm(doc, *doc.GetGlobalSettings(), std::move(model)) {}

CGSHeatPageForm::CGSHeatPageForm(CKelviaDoc& doc, const CGlobalSettings& s, HeatPageModel model)
    : CSettingsPageForm("Heat Transfer"),
      doc_(doc),
      model_(std::move(model)),
      heat_(s.bEnableHeatTransfer != 0 ? 1 : 0),
      radiation_(s.bEnableRadiation == 0 ? 0 : s.nRadiationModel == 0 ? kFastModel : kAdvancedModel),
      previousRadiation_(radiation_),
      solar_(s.bSolarEnabled != 0 ? 1 : 0),
      north_(NorthIndexOf(s.fNVector)),
      interiorPatch_(model_.size * s.fIRelMaxPatchSize),
      enclosurePatch_(model_.size * s.fERelMaxPatchSize),
      minPercent_(s.fMinRadsrfRelSize * 100.0),
      minSize_(model_.size * s.fMinRadsrfRelSize),
      elevation_(s.SolarAlpha),
      azimuth_(s.SolarBeta),
      flux_(s.fSolarHeatFlux),
      north_vector_{s.fNVector[0], s.fNVector[1], s.fNVector[2]},
      opening_{heat_, solar_, s.SolarAlpha, s.SolarBeta, {s.fNVector[0], s.fNVector[1], s.fNVector[2]}} {
  const CGlobalSettings fresh;
  defaults_[0] = fresh.fIRelMaxPatchSize;
  defaults_[1] = fresh.fERelMaxPatchSize;
  defaults_[2] = fresh.fMinRadsrfRelSize;
}

CGlobalSettings& CGSHeatPageForm::Settings() const { return *doc_.GetGlobalSettings(); }

void CGSHeatPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddCheckBox(hc::kHeatTransfer, page);
  FormControl& model = sheet.AddChoiceBox(hc::kRadiationModel, page, {"None", "Fast", "Advanced"});
  if (model_.fastUnavailable) model.greyed = {kFastModel};
  for (int id : {hc::kInteriorPatch, hc::kEnclosurePatch, hc::kMinSize, hc::kMinPercent}) sheet.AddEdit(id, page);
  sheet.AddButtonOn(hc::kReset, page);
  sheet.AddCheckBox(hc::kSolar, page);
  // The sliders hold their positions as text: a script and the window's slider set them alike.
  for (int id : {hc::kElevationSlider, hc::kElevation, hc::kAzimuthSlider, hc::kAzimuth}) sheet.AddEdit(id, page);
  sheet.AddChoiceBox(hc::kNorth, page, {"+X", "-X", "+Y", "-Y", "+Z", "-Z"});
  sheet.AddEdit(hc::kFlux, page);
}

void CGSHeatPageForm::ShowAngles(CSettingsSheetForm& sheet) {
  sheet.ShowValue(hc::kElevation, u::kAngle, elevation_);
  sheet.ShowValue(hc::kAzimuth, u::kAngle, azimuth_);
  sheet.At(hc::kElevationSlider).text = std::to_string(PositionOfElevation(elevation_));
  sheet.At(hc::kAzimuthSlider).text = std::to_string(PositionOfAzimuth(azimuth_));
}

void CGSHeatPageForm::Load(CSettingsSheetForm& sheet) {
  loaded_ = true;
  sheet.At(hc::kHeatTransfer).value = heat_;
  sheet.At(hc::kRadiationModel).value = radiation_;
  sheet.ShowValue(hc::kInteriorPatch, u::kLength, interiorPatch_);
  sheet.ShowValue(hc::kEnclosurePatch, u::kLength, enclosurePatch_);
  sheet.ShowValue(hc::kMinSize, u::kLength, minSize_);
  sheet.ShowValue(hc::kMinPercent, -1, minPercent_);
  sheet.At(hc::kSolar).value = solar_;
  ShowAngles(sheet);
  sheet.At(hc::kNorth).value = north_;
  sheet.ShowValue(hc::kFlux, u::kHeatFlux, flux_);
  Rules(sheet);
}

void CGSHeatPageForm::Rules(CSettingsSheetForm& sheet) {
  heat_ = sheet.At(hc::kHeatTransfer).value;
  FormControl& model = sheet.At(hc::kRadiationModel);
  if (model.value == kFastModel && model_.fastUnavailable) model.value = previousRadiation_;  // "Fast" stays grey
  radiation_ = previousRadiation_ = model.value;
  solar_ = sheet.At(hc::kSolar).value;
  sheet.SetEnabled(hc::kRadiationModel, heat_ != 0);
  sheet.SetEnabled(hc::kSolar, heat_ != 0);
  for (int id : kSolarControls) sheet.SetEnabled(id, heat_ != 0 && solar_ != 0);
  for (int id : kSizeControls) sheet.SetEnabled(id, heat_ != 0 && radiation_ == kAdvancedModel);
}

void CGSHeatPageForm::ReadSilently(CSettingsSheetForm& sheet) {
  heat_ = sheet.At(hc::kHeatTransfer).value;
  solar_ = sheet.At(hc::kSolar).value;
  north_ = sheet.At(hc::kNorth).value;
  double v = 0;
  if (sheet.PeekValue(hc::kElevation, u::kAngle, v)) elevation_ = v;
  if (sheet.PeekValue(hc::kAzimuth, u::kAngle, v)) azimuth_ = v;
  if (sheet.PeekValue(hc::kFlux, u::kHeatFlux, v)) flux_ = v;
}

void CGSHeatPageForm::ApplySolarPreview(CSettingsSheetForm& sheet) {
  ReadSilently(sheet);
  CGlobalSettings& s = Settings();
  s.bSolarEnabled = solar_;
  s.SolarAlpha = elevation_;
  s.SolarBeta = azimuth_;
  s.bEnableHeatTransfer = heat_;
  if (north_ >= 0 && north_ < 6)
    for (int a = 0; a < 3; ++a) s.fNVector[a] = kNorthVectors[north_][a];
  s.UpdateSolarDirection();
  doc_.TellSunPreview();
}

void CGSHeatPageForm::PutBackPreview() {
  if (!loaded_) return;
  CGlobalSettings& s = Settings();
  s.bSolarEnabled = opening_.solar;
  s.SolarAlpha = opening_.elevation;
  s.SolarBeta = opening_.azimuth;
  s.bEnableHeatTransfer = opening_.heat;
  for (int a = 0; a < 3; ++a) s.fNVector[a] = opening_.north[a];
}

Check CGSHeatPageForm::Exchange(CSettingsSheetForm& sheet) {
  double percent = 0, min_size = 0, interior = 0, enclosure = 0, elevation = 0, azimuth = 0, flux = 0;
  const std::int32_t heat = sheet.At(hc::kHeatTransfer).value, solar = sheet.At(hc::kSolar).value;
  if (Check r = sheet.ReadValue(hc::kMinPercent, -1, percent)) return r;
  if (Check r = sheet.ReadValue(hc::kMinSize, u::kLength, min_size)) return r;
  if (Check r = sheet.ReadValue(hc::kInteriorPatch, u::kLength, interior)) return r;
  if (Check r = sheet.ReadValue(hc::kEnclosurePatch, u::kLength, enclosure)) return r;
  if (Check r = sheet.ReadValue(hc::kElevation, u::kAngle, elevation)) return r;
  if (Check r = sheet.ReadValue(hc::kAzimuth, u::kAngle, azimuth)) return r;
  if (Check r = sheet.ReadValue(hc::kFlux, u::kHeatFlux, flux)) return r;
  if (heat != 0) {
    if (Check r = ValidateAbove(interior, 0.0, sheet.LimitOf(u::kLength, hc::kInteriorPatch))) return r;
    if (Check r = ValidateNotAbove(interior, model_.size, sheet.LimitOf(u::kLength, hc::kInteriorPatch))) return r;
    if (Check r = ValidateAbove(enclosure, 0.0, sheet.LimitOf(u::kLength, hc::kEnclosurePatch))) return r;
    if (Check r = ValidateNotAbove(enclosure, model_.size, sheet.LimitOf(u::kLength, hc::kEnclosurePatch))) return r;
    if (Check r = ValidateInRange(percent, 0.0, 100.0, sheet.LimitOf(-1, hc::kMinPercent))) return r;
    if (solar != 0) {
      if (Check r = ValidateInRange(elevation, 0.0, kHalfPi, sheet.LimitOf(u::kAngle, hc::kElevation))) return r;
      if (Check r = ValidateInRange(azimuth, -kPi, kPi, sheet.LimitOf(u::kAngle, hc::kAzimuth))) return r;
    }
  }
  heat_ = heat;
  solar_ = solar;
  radiation_ = sheet.At(hc::kRadiationModel).value;
  north_ = sheet.At(hc::kNorth).value;
  minPercent_ = percent;
  minSize_ = min_size;
  interiorPatch_ = interior;
  enclosurePatch_ = enclosure;
  elevation_ = elevation;
  azimuth_ = azimuth;
  flux_ = flux;
  return std::nullopt;
}

void CGSHeatPageForm::Store(CSettingsSheetForm&) {
  CGlobalSettings& s = Settings();
  s.bEnableHeatTransfer = heat_;
  s.bEnableRadiation = radiation_ != 0 ? 1 : 0;
  if (radiation_ != 0) s.nRadiationModel = radiation_ == kAdvancedModel ? 1 : 0;
  s.fIRelMaxPatchSize = interiorPatch_ / model_.size;
  s.fERelMaxPatchSize = enclosurePatch_ / model_.size;
  s.fMinRadsrfRelSize = minPercent_ * 0.01;
  if (model_.updateEmissivities) model_.updateEmissivities();
  s.bSolarEnabled = solar_;
  s.SolarAlpha = elevation_;
  s.SolarBeta = azimuth_;
  s.fSolarHeatFlux = flux_;
  // A stored north that is none of the six axes stays as it was.
  if (north_ >= 0 && north_ < 6)
    for (int a = 0; a < 3; ++a) s.fNVector[a] = kNorthVectors[north_][a];
  doc_.TellRadiationSettingsStored();
}

void CGSHeatPageForm::FollowTyped(CSettingsSheetForm& sheet, int id) {
  int position = 0;
  double v = 0;
  switch (id) {
    case hc::kElevationSlider:
    case hc::kAzimuthSlider:
      if (!Position(sheet.At(id).text, position)) return;
      if (id == hc::kElevationSlider) {
        elevation_ = ElevationOfPosition(position);
        sheet.ShowValue(hc::kElevation, u::kAngle, elevation_);
      } else {
        azimuth_ = AzimuthOfPosition(position);
        sheet.ShowValue(hc::kAzimuth, u::kAngle, azimuth_);
      }
      ApplySolarPreview(sheet);
      return;
    case hc::kElevation:
      if (sheet.PeekValue(id, u::kAngle, v)) sheet.At(hc::kElevationSlider).text = std::to_string(PositionOfElevation(v));
      return;
    case hc::kAzimuth:
      if (sheet.PeekValue(id, u::kAngle, v)) sheet.At(hc::kAzimuthSlider).text = std::to_string(PositionOfAzimuth(v));
      return;
    case hc::kMinSize:
      if (sheet.PeekValue(id, u::kLength, v) && v >= 0) sheet.ShowValue(hc::kMinPercent, -1, v * 100.0 / model_.size);
      return;
    case hc::kMinPercent:
      if (sheet.PeekValue(id, -1, v) && v >= 0 && v <= 100) sheet.ShowValue(hc::kMinSize, u::kLength, v * 0.01 * model_.size);
      return;
    default: return;
  }
}

PressOutcome CGSHeatPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    FollowTyped(sheet, id);
    return std::nullopt;
  }
  if (id == hc::kHeatTransfer || id == hc::kSolar || id == hc::kRadiationModel) Rules(sheet);
  if (id == hc::kHeatTransfer || id == hc::kSolar || id == hc::kRadiationModel || id == hc::kNorth) {
    ApplySolarPreview(sheet);
    return std::nullopt;
  }
  if (id != hc::kReset) return PressOutcome::Unknown();
  interiorPatch_ = defaults_[0] * model_.size;
  enclosurePatch_ = defaults_[1] * model_.size;
  minSize_ = defaults_[2] * model_.size;
  minPercent_ = defaults_[2] * 100.0;
  sheet.ShowValue(hc::kInteriorPatch, u::kLength, interiorPatch_);
  sheet.ShowValue(hc::kEnclosurePatch, u::kLength, enclosurePatch_);
  sheet.ShowValue(hc::kMinSize, u::kLength, minSize_);
  sheet.ShowValue(hc::kMinPercent, -1, minPercent_);
  return PressOutcome::Done(false);
}

}  // namespace modeller
