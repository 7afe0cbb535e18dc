#include "modeller/ui/dialogs/settings/global_settings_dlg.hpp"

#include <wx/choice.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/settings/global_settings_form.hpp"
#include "modeller/app/settings_script_rows.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/frame_windows.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/settings/sheet_window.hpp"

namespace modeller {

namespace global_settings_dlg {

namespace ec = env_controls;
namespace fc = flow_controls;
namespace mc = medium_controls;
namespace hc = heat_controls;
namespace u = unit_categories;
constexpr int kAcceleration = 0, kViscosityKinematic = 27;
constexpr int kEnv = 0, kFluid = 1, kFlow = 2, kHeat = 3;
constexpr int kMolecularMass = 12, kHeatCapacity = 5, kViscosityDynamic = 26, kConductivity = 20, kDensity = 4;

std::vector<FrameItem> GlobalSettingsLayout() {
  return {
      {sheet_controls::kTabs, kDialogItself, "Page"},
      {kPanelSlot},
      {ec::kTemperature, kEnv, "&Temperature (%s)", ec::kTemperatureLabel, u::kTemperature},
      {ec::kPressureGiven, kEnv, "Given"},
      {ec::kPressure, kEnv, "&Pressure (%s)", ec::kPressureLabel, u::kPressure},
      {ec::kAltitude, kEnv, "&Altitude (%s)", ec::kAltitudeLabel, u::kLength},
      {ec::kGravityX, kEnv, "g_&x (%s)", ec::kGravityLabel, kAcceleration},
      {ec::kGravityY, kEnv, "g_&y"},
      {ec::kGravityZ, kEnv, "g_&z"},
      {ec::kLengthScale, kEnv, "Length Scale (%s)", ec::kLengthScaleLabel, u::kLength},
      {ec::kAutoLengthScale, kEnv, "Automatic"},
      {mc::kMedium, kFluid, "Fluid Type"},
      {mc::kHumidity, kFluid, "&Relative Humidity (%)"},
      {mc::kMolarMass, kFluid, "&Molecular Mass (%s)", mc::kMolarMassLabel, kMolecularMass},
      {mc::kHeatCapacity, kFluid, "&Heat Capacity (%s)", mc::kHeatCapacityLabel, kHeatCapacity},
      {mc::kMonatomic, kFluid, "Monatomic Gas"},
      {mc::kCollisionDiameter, kFluid, "Collision &Diameter  (A)"},
      {mc::kCharEnergy, kFluid, "&Characteristic Energy/K (K)"},
      {mc::kViscosity, kFluid, "&Dynamic Viscosity (%s)", mc::kViscosityLabel, kViscosityDynamic},
      {mc::kViscosityTable, kFluid, "T Curve"},
      {mc::kConductivity, kFluid, "Thermal &Conductivity (%s)", mc::kConductivityLabel, kConductivity},
      {mc::kConductivityTable, kFluid, "T Curve"},
      {mc::kDensity, kFluid, "D&ensity (%s)", mc::kDensityLabel, kDensity},
      {mc::kDensityTable, kFluid, "T Curve"},
      {mc::kMaterials, kFluid, "M&aterials..."},
      {fc::kRegime, kFlow, "Flow"},
      {fc::kModel, kFlow, "Turbulence &Model", fc::kModelLabel},
      {fc::kLevel, kFlow, "&Turbulence Level (%s)", fc::kLevelLabel, kViscosityKinematic},
      {fc::kConstantC, kFlow, "Constant &C", fc::kConstantCLabel},
      {fc::kPrandtl, kFlow, "Turbulent &Prandtl Number", fc::kPrandtlLabel},
      {fc::kRelax, kFlow, "&Underrelaxation Factor", fc::kRelaxLabel},
      {hc::kHeatTransfer, kHeat, "Enable Heat Transfer"},
      {.id = hc::kRadiationModel, .panel = kHeat, .caption = "&Radiation Model", .greyable = true},
      {hc::kInteriorPatch, kHeat, "&Max. Interior Patch Size (%s)", hc::kInteriorPatchLabel, u::kLength},
      {hc::kEnclosurePatch, kHeat, "Max. &Enclosure Patch Size (%s)", hc::kEnclosurePatchLabel, u::kLength},
      {hc::kMinSize, kHeat, "Min. &Component Size (%s)", hc::kMinSizeLabel, u::kLength},
      {hc::kMinPercent, kHeat, "% of E&nclosure Size"},
      {hc::kReset, kHeat, "Reset"},
      {hc::kSolar, kHeat, "Enable Solar Radiation"},
      {hc::kElevation, kHeat, "E&levation (%s)", hc::kElevationLabel, u::kAngle},
      {hc::kElevationSlider, kHeat, "Elevation (0..90)"},
      {hc::kAzimuth, kHeat, "&Azimuth (%s)", hc::kAzimuthLabel, u::kAngle},
      {hc::kAzimuthSlider, kHeat, "Azimuth (0..360)"},
      {hc::kNorth, kHeat, "N Azimuth &direction"},
      {hc::kFlux, kHeat, "&Heat Flux (%s)", hc::kFluxLabel, u::kHeatFlux},
      {sheet_controls::kExpertKeys, kDialogItself, "Expert"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

class CGlobalSettingsDlg : public CPropertyPanel {
 public:
  CGlobalSettingsDlg(wxWindow* parent, std::shared_ptr<CGlobalSettingsDlgForm> form, CKelviaDoc& doc,
                     common::IUserPrompt& prompt)
      : CPropertyPanel(parent, form, GlobalSettingsLayout(), form->PageCount(), prompt), doc_(&doc) {
    SetHelpContext(0x20000 + 359);  // the sheet's page of the book
    BindExpertKeys(*this);
    // A new or opened project ends the sheet first, as its Cancel does; the document may be gone
    // by the time the window is (a new project is another document).
    doc_->SetSettingsSheetCancel([this] {
      Close(true);
      doc_ = nullptr;
    });
    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
      if (e.GetEventObject() == this && doc_ != nullptr) doc_->SetSettingsSheetCancel(nullptr);
      e.Skip();
    });
  }
  // The document it edits; null once it has closed for the document's end.
  CKelviaDoc* Document() const { return doc_; }

  // The page asked for, as the tab row's click would choose it.
  void ShowPage(int page) {
    auto* tabs = dynamic_cast<wxChoice*>(Item(sheet_controls::kTabs));
    if (tabs == nullptr || page < 0 || page >= static_cast<int>(tabs->GetCount())) return;
    tabs->SetSelection(page);
    wxCommandEvent choose(wxEVT_CHOICE, sheet_controls::kTabs);
    choose.SetInt(page);
    choose.SetEventObject(tabs);
    tabs->GetEventHandler()->ProcessEvent(choose);
  }

 private:
  CKelviaDoc* doc_;
};

}  // namespace global_settings_dlg

using global_settings_dlg::CGlobalSettingsDlg;

CPropertyPanel* OpenGlobalSettings(const FrameWindows& windows) { return windows.globalSettings.get(); }

CPropertyPanel* ShowGlobalSettings(wxWindow* parent, CAppObj& app, FrameWindows& windows) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr || doc->GetGlobalSettings() == nullptr) return nullptr;
  const int requested = std::exchange(app.Context().globalConditionsPage, -1);
  if (auto* open = dynamic_cast<CGlobalSettingsDlg*>(windows.globalSettings.get());
      open != nullptr && !open->Form().Closed()) {
    if (open->Document() == doc) {
      open->Raise();
      if (requested >= 0) open->ShowPage(requested);
      return open;
    }
    open->Close(true);  // another project's sheet
  }
  SheetHost host = WindowSheetHost(app, *doc);
  auto form = std::make_shared<CGlobalSettingsDlgForm>(*doc, std::move(host), requested, HeatModelOf(app));
  auto* window = new CGlobalSettingsDlg(parent, form, *doc, app.Context().Prompt());
  windows.globalSettings = window;
  window->ShowModeless();
  return window;
}

}  // namespace modeller
