// The Global Settings' "Heat Transfer" page: heat transfer on or off, the radiation model with
// its patch sizes and the minimum radiating component (as a size and as a percentage of the
// model), and the sun (elevation and azimuth by slider or typed, the model's north, the flux).
// The sun's settings are written while the user moves them, so that the views show the sun at
// once, and put back when the sheet is cancelled.
#pragma once

#include <functional>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CGlobalSettings;
class CPreprocModelData;

namespace heat_controls {
inline constexpr int kHeatTransfer = 10177, kRadiationModel = 10195;
inline constexpr int kInteriorPatch = 10179, kInteriorPatchLabel = 10181;
inline constexpr int kEnclosurePatch = 10168, kEnclosurePatchLabel = 10169;
inline constexpr int kMinSize = 10745, kMinSizeLabel = 10747, kMinPercent = 10746, kReset = 10681;
inline constexpr int kSolar = 11229, kElevationSlider = 11234, kElevation = 11230, kElevationLabel = 11232;
inline constexpr int kAzimuthSlider = 11235, kAzimuth = 11231, kAzimuthLabel = 11233;
inline constexpr int kNorth = 11238, kFlux = 11237, kFluxLabel = 11236;
}  // namespace heat_controls

// The sliders' positions and angles (radians): elevation 0..90, azimuth 0..360 for -pi..pi.
double ElevationOfPosition(int position);
double AzimuthOfPosition(int position);
int PositionOfElevation(double radians);
int PositionOfAzimuth(double radians);
// The north direction's index (+X, -X, +Y, -Y, +Z, -Z), -1 for any other vector.
int NorthIndexOf(const double vector[3]);

struct HeatPageModel {
  double size = 1.0;  // the largest side of the model's objects' box (1 for an empty model)
  bool fastUnavailable = false;  // the model has grid zones that are no HTC zones: "Fast" grey
  std::function<void()> updateEmissivities;  // the objects too small to radiate (none: nothing)
};

// What the page takes of the whole model's preprocessed data (null: an empty model); no updater.
HeatPageModel HeatModelOfData(const CPreprocModelData* data);

class CGSHeatPageForm : public CSettingsPageForm {
 public:
  CGSHeatPageForm(CKelviaDoc& doc, HeatPageModel model);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  // The sun's settings and the heat switch as the sheet opened (Cancel and the OK step).
  void PutBackPreview();

 private:
  // The sliders and the angles they show follow each other; the smallest size and its percent.
  void FollowTyped(CSettingsSheetForm& sheet, int id);
  CGSHeatPageForm(CKelviaDoc& doc, const CGlobalSettings& s, HeatPageModel model);
  CGlobalSettings& Settings() const;
  void Rules(CSettingsSheetForm& sheet);
  void ApplySolarPreview(CSettingsSheetForm& sheet);
  // Reads the fields without a message: a field that does not read keeps its member.
  void ReadSilently(CSettingsSheetForm& sheet);
  void ShowAngles(CSettingsSheetForm& sheet);

  CKelviaDoc& doc_;
  HeatPageModel model_;
  std::int32_t heat_, radiation_, previousRadiation_, solar_, north_;
  double interiorPatch_, enclosurePatch_, minPercent_, minSize_, elevation_, azimuth_, flux_;
  double north_vector_[3];
  struct Opening {
    std::int32_t heat, solar;
    double elevation, azimuth, north[3];
  } opening_;
  double defaults_[3];  // a new project's interior and enclosure patch and minimum sizes (relative)
  bool loaded_ = false;
};

}  // namespace modeller
