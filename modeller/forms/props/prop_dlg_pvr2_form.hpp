// The porous volume's property dialog without a window: three pages shown one at a time, the
// resistance kind ("Modeled Object"), the flow values of that kind ("Flow Properties") and the
// thermal model with its values ("Heat Properties"). The frame stands one level of panels over
// one place; the pages are this form's own: a page shows its controls of the dialog and, on the
// flow and heat pages, the one panel the kind and the thermal model choose.
//
// Every panel loads what the set holds for it, whatever the stored kind; a kind or model switch
// only chooses what is shown, checked and stored. All pages are read back on OK and Apply; a
// refusal leaves its page shown, a pass ends on "Heat Properties". The page shown when a dialog
// last stored is where the next porous volume dialog opens, for the whole program run.
//
// The conjugate and the filter heat panels give the medium a power with the heat source's kinds
// (its controls stand on the dialog, shown with either panel); the conjugate panel's conductivity,
// density and heat capacity may each be a table of temperature ("T Curve"), and it shows the
// solid's maximum temperature, which a porous volume does not keep.
#pragma once

#include <array>
#include <vector>

#include "modeller/forms/props/power_kinds_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/forms/props/temperature_curves.hpp"

namespace modeller {

class CCompObj;
class CProps_PVR;

namespace pvr_controls {
inline constexpr int kModelPage = 0, kFlowPage = 1, kHeatPage = 2, kPageCount = 3;
inline constexpr int kPages = 11150;  // the tabs: a choice of the page, also for a script
inline constexpr int kKind = 10706;  // model page
inline constexpr int kThermalModel = 10491, kPercentOpen = 10446, kEnableEmissivity = 10381, kEmissivity = 10373,
                     kSolar = 11241;  // heat page
inline constexpr int kMaterial = 10506;
// Panels: the flow kinds', then the heat models'.
inline constexpr int kFilterPanel = 0, kCustomFilterPanel = 1, kExpertPanel = 2;
inline constexpr int kTemperaturePanel = 3, kConjugatePanel = 4, kFilterHeatPanel = 5, kPanelCount = 6;
inline constexpr int kFilter = 10721, kDirection = 10729;                           // filter, custom filter
inline constexpr int kMode = 11251, kFlow = 10720, kCurve = 11253, kVelocity = 10711, kPressureDrop = 10713;
inline constexpr int kInertial = 10405, kPermeability = 10424;                       // custom coefficients
inline constexpr int kTemperature = 10478;                                           // specified temperature
inline constexpr int kLamX = 10471, kLamY = 10474, kLamZ = 10476, kDensity = 10363, kHeatCapacity = 10398;
inline constexpr int kInitialTemperature = 10408;  // conjugate and filter heat panels
// Conjugate heat panel: the isotropy, the tables' boxes (the conductivity's table editor stands
// over a hidden edit), the maximum temperature shown.
inline constexpr int kIsotropic = 10753, kLamCurve = 11027, kLamTCurve = 11028, kDensityTCurve = 11494,
                     kHeatCapacityTCurve = 11495, kMaxTemperature = 11347;
inline constexpr double kShownMaxTemperature = 573.15;
}  // namespace pvr_controls

class CPropDlgPVR2Form : public CPowerKindsForm {
 public:
  // `comp` (may be null) gives the cross-section of the custom filter's flow and takes the
  // filter's thickness along its flow direction.
  CPropDlgPVR2Form(FormHost host, CProps_PVR& set, CCompObj* comp);
  ~CPropDlgPVR2Form() override;

  int Page() const { return page_; }
  // Shows a page (the tab clicked, or `choose 11150` in a script); nothing is checked or stored.
  void SelectPage(int page);
  std::int32_t Kind() const { return kind_; }
  // The page the next dialog opens on.
  // The page the program remembers for the dialog by this name (the one shown when one last
  // stored).
  static constexpr const char* kMemoryName = "Porous Volume";
  int LastPage() const;
  void SetLastPage(int page) const;
  static const char* PageTitle(int page);
  // The page of a dialog control, -1 for one on every page (the buttons, "Material...").
  static int PageOf(int id);

  std::uint64_t AcceptedHints() const override;

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  // The values that follow a typed one: y and z of an isotropic medium's x, the custom filter's
  // velocity of its flow or flow of its velocity.
  void FollowTyped(int id);
  struct CurveRow {
    int box, editor;
    CDependentPropImpl* value;
    const TemperatureCurveKind* kind;
  };
  std::vector<CurveRow> CurveRows();
  bool PowerShown() const;
  void ShowPowerControls();
  void CopyXToOtherAxes();
  Check ValidateFlow() const;
  Check ValidateHeat() const;
  int FlowPanel() const { return kind_; }
  int HeatPanel() const;
  bool EmissivityApplies() const;
  double StoredRatio(std::int32_t kind) const;
  double Area(std::int32_t direction) const;
  void ShowVelocityOfFlow();

  CProps_PVR& set_;
  CCompObj* comp_;
  std::array<double, 3> size_{1, 1, 1};
  std::int32_t page_ = 0, pageConfirmed_ = 0;
  std::int32_t kind_ = 2, model_ = 1;
  // Built-in filter.
  std::int32_t filterRow_ = 0, filterDirection_ = 0;
  // Custom filter: the flow curve edited on a copy.
  std::int32_t mode_ = 0, direction_ = 0;
  CDependentPropImpl flowCurve_;
  double flow_ = 0, velocity_ = 0, pressureDrop_ = 0;
  // Custom coefficients.
  double inertial_ = 0, permeability_ = 0;
  // Heat page.
  double temperature_ = 0, lam_[3] = {0, 0, 0}, density_ = 0, heatCapacity_ = 0, initialTemperature_ = 0;
  // Each heat panel has its own initial temperature: the shown one's is stored.
  double filterInitialTemperature_ = 0;
  double maxTemperature_ = pvr_controls::kShownMaxTemperature;
  std::int32_t isotropic_ = 1;
  CDependentPropImpl lamCurve_, densityCurve_, heatCapacityCurve_;
  bool temperatureTable_ = false;
  double percentOpen_ = 0, emissivity_ = 0, emissivityAtOpen_ = 0, solar_ = 0;
  std::int32_t enableEmissivity_ = 1, enableEmissivityAtOpen_ = 1;
  bool resized_ = false;
};

}  // namespace modeller
