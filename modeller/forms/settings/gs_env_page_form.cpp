#include "modeller/forms/settings/gs_env_page_form.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/objects/parametric/initial_temperatures.hpp"

namespace modeller {

namespace {
namespace ec = env_controls;
namespace u = unit_categories;
constexpr int kAcceleration = 0;
constexpr int kPressureDigits = 15;
constexpr double kSameTemperature = 0.001;  // K: a smaller change asks nothing
}  // namespace

CGSEnvPageForm::CGSEnvPageForm(CKelviaDoc& doc)
    : CGSEnvPageForm(doc, *doc.GetGlobalSettings()) {}

CGlobalSettings& CGSEnvPageForm::Settings() const { return *doc_.GetGlobalSettings(); }

CGSEnvPageForm::CGSEnvPageForm(CKelviaDoc& doc, const CGlobalSettings& settings)
    : CSettingsPageForm("Environment"),
      doc_(doc),
      temperature_(settings.fTemperature),
      pressure_(settings.fPressure),
      altitude_(settings.fAltitude),
      lengthScale_(settings.m_fModelRefSize),
      gravity_{settings.fGVector[0], settings.fGVector[1], settings.fGVector[2]},
      altitudeGiven_(settings.bSpecifyAltitude != 0 ? 1 : 0),
      autoLengthScale_(settings.m_bAutoModelRefSize != 0 ? 1 : 0),
      baseTemperature_(settings.fTemperature),
      openingAltitude_(settings.fAltitude),
      openingPressure_(settings.fPressure) {}

void CGSEnvPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddEdit(ec::kTemperature, page);
  sheet.AddChoiceBox(ec::kPressureGiven, page, {"Pressure", "Altitude"});
  sheet.AddEdit(ec::kPressure, page);
  sheet.AddEdit(ec::kAltitude, page);
  for (int id : {ec::kGravityX, ec::kGravityY, ec::kGravityZ}) sheet.AddEdit(id, page);
  sheet.AddEdit(ec::kLengthScale, page).shown = false;
  sheet.AddCheckBox(ec::kAutoLengthScale, page).shown = false;
}

double CGSEnvPageForm::AutomaticLengthScale() const {
  CPackageObj* root = doc_.GetRoot();
  if (root == nullptr) return lengthScale_;
  TBox3D box;
  root->GetBounds(box, CTransform());
  double side = 0;
  for (int a = 0; a < 3; ++a)
    if (box.max(a) >= box.min(a)) side = std::max(side, std::fabs(box.max(a) - box.min(a)));
  if (side < std::numeric_limits<double>::epsilon()) {
    double size[3] = {0, 0, 0};
    root->GetSize(size);
    side = std::max({std::fabs(size[0]), std::fabs(size[1]), std::fabs(size[2])});
  }
  return side;
}

void CGSEnvPageForm::Enabling(CSettingsSheetForm& sheet) {
  sheet.SetEnabled(ec::kPressure, altitudeGiven_ == 0);
  sheet.SetEnabled(ec::kAltitude, altitudeGiven_ != 0);
  if (autoLengthScale_ != 0) {
    lengthScale_ = AutomaticLengthScale();
    sheet.ShowValue(ec::kLengthScale, u::kLength, lengthScale_);
  }
  sheet.SetEnabled(ec::kLengthScale, autoLengthScale_ == 0);
}

void CGSEnvPageForm::Load(CSettingsSheetForm& sheet) {
  sheet.ShowValue(ec::kTemperature, u::kTemperature, temperature_);
  sheet.ShowValue(ec::kGravityX, kAcceleration, gravity_[0]);
  sheet.ShowValue(ec::kGravityY, kAcceleration, gravity_[1]);
  sheet.ShowValue(ec::kGravityZ, kAcceleration, gravity_[2]);
  sheet.ShowValue(ec::kAltitude, u::kLength, altitude_);
  sheet.ShowValue(ec::kPressure, u::kPressure, pressure_, kPressureDigits);
  sheet.At(ec::kPressureGiven).value = altitudeGiven_;
  sheet.ShowValue(ec::kLengthScale, u::kLength, lengthScale_);
  sheet.At(ec::kAutoLengthScale).value = autoLengthScale_;
  Enabling(sheet);
}

Check CGSEnvPageForm::Exchange(CSettingsSheetForm& sheet) {
  double t = 0, g[3] = {0, 0, 0}, altitude = 0, pressure = 0, length = 0;
  if (Check r = sheet.ReadValue(ec::kTemperature, u::kTemperature, t, true)) return r;
  if (Check r = ValidateNotBelow(t, 0.0, sheet.LimitOf(u::kTemperature, ec::kTemperature))) return r;
  const int gravity_ids[3] = {ec::kGravityX, ec::kGravityY, ec::kGravityZ};
  for (int a = 0; a < 3; ++a)
    if (Check r = sheet.ReadValue(gravity_ids[a], kAcceleration, g[a], true)) return r;
  if (Check r = sheet.ReadValue(ec::kAltitude, u::kLength, altitude, true)) return r;
  if (Check r = sheet.ReadValue(ec::kPressure, u::kPressure, pressure, true)) return r;
  if (Check r = ValidateAbove(pressure, 0.0, sheet.LimitOf(u::kPressure, ec::kPressure))) return r;
  if (Check r = sheet.ReadValue(ec::kLengthScale, u::kLength, length)) return r;
  temperature_ = t;
  std::copy(g, g + 3, gravity_);
  altitude_ = altitude;
  pressure_ = pressure;
  altitudeGiven_ = sheet.At(ec::kPressureGiven).value != 0 ? 1 : 0;
  lengthScale_ = length;
  autoLengthScale_ = sheet.At(ec::kAutoLengthScale).value != 0 ? 1 : 0;
  return std::nullopt;
}

Check CGSEnvPageForm::Leave(CSettingsSheetForm& sheet) {
  if (std::fabs(temperature_ - baseTemperature_) <= kSameTemperature) return std::nullopt;
  const common::PromptAnswer answer =
      sheet.Ask("The Reference Temperature has been changed. Would you like to reset the Initial Temperature in "
                "components?",
                common::PromptButtons::YesNoCancel);
  if (answer == common::PromptAnswer::Cancel) return Refusal{0, {}, ec::kTemperature};
  if (answer == common::PromptAnswer::No) return std::nullopt;  // asked again next time
  // The step holds the settings as they were before the preview.
  const double preview_altitude = Settings().fAltitude;
  PutBackPreview();
  ResetInitialTemperatures(doc_, temperature_, pressure_);
  Settings().fAltitude = preview_altitude;
  openingPressure_ = pressure_;
  baseTemperature_ = temperature_;
  return std::nullopt;
}

void CGSEnvPageForm::PutBackPreview() {
  Settings().fAltitude = openingAltitude_;
  Settings().fPressure = openingPressure_;
}

void CGSEnvPageForm::Store(CSettingsSheetForm&) {
  Settings().fTemperature = temperature_;
  Settings().fPressure = pressure_;
  for (int a = 0; a < 3; ++a) Settings().fGVector[a] = gravity_[a];
  Settings().fAltitude = altitude_;
  Settings().m_fModelRefSize = lengthScale_;
  Settings().m_bAutoModelRefSize = autoLengthScale_;
  Settings().bSpecifyAltitude = altitudeGiven_;
}

PressOutcome CGSEnvPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id == ec::kAutoLengthScale) {
    autoLengthScale_ = sheet.At(id).value;
    Enabling(sheet);
  } else if (id == ec::kPressureGiven) {
    altitudeGiven_ = sheet.At(id).value != 0 ? 1 : 0;
    Enabling(sheet);
  } else if (id == ec::kAltitude) {
    double altitude = 0;
    // Typing on: nothing yet.
    if (altitudeGiven_ == 0 || !sheet.PeekValue(ec::kAltitude, u::kLength, altitude, true)) return std::nullopt;
    Settings().fAltitude = altitude;
    pressure_ = Settings().CalcPressureFromAltitude();
    // At the field's own precision: OK reads the formula's pressure back, not a rounding of it.
    sheet.ShowValue(ec::kPressure, u::kPressure, pressure_, kPressureDigits);
  } else {
    return PressOutcome::Unknown();
  }
  return std::nullopt;
}

void CGSEnvPageForm::ToggleExpert(CSettingsSheetForm& sheet) {
  const bool show = !sheet.At(ec::kLengthScale).shown;
  for (int id : {ec::kLengthScale, ec::kAutoLengthScale}) sheet.SetShown(id, show);
}

}  // namespace modeller
