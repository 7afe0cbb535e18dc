// The thermoelectric cooler's dialog without a window: three pages on tabs, what the cooler must
// do ("Requirements": a cold side temperature to hold, a current or a voltage), its couples
// ("TEC Settings") and their material ("TEC Elements"). Three of the couples' values are a
// constant or a table of temperature. All pages are checked in order at OK; a refusal leaves its
// page shown, and the page shown when a dialog last stored is where the next one opens.
#pragma once

#include <array>
#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/forms/props/temperature_curves.hpp"

namespace modeller {

class CCompObj;
class CProps_TEC;

namespace tec_controls {
inline constexpr int kRequirementsPage = 0, kSettingsPage = 1, kElementsPage = 2, kPageCount = 3;
inline constexpr int kPages = 10989;  // the tabs: a choice of the page, also for a script
inline constexpr int kMode = 10996, kColdSide = 10998, kCurrent = 10999, kVoltage = 10825;  // requirements
inline constexpr int kCouples = 10976, kGFactor = 10978, kResistivity = 10981, kResistivityCurve = 10982;
inline constexpr int kSeebeck = 10823, kSeebeckCurve = 10824, kMaxCurrent = 11001;
inline constexpr int kEnableEmissivity = 10381, kEmissivity = 10373, kSolar = 11241;  // settings
inline constexpr int kConductivity = 10469, kConductivityCurve = 10819, kDensity = 10363, kHeatCapacity = 10398;
inline constexpr int kConductivityMessage = 1018;
inline constexpr int kLibrary = 11440;  // a cooler of the shipped "TECs.hdb"
}  // namespace tec_controls

class CPropDlgTECForm : public CPropDlgBaseForm {
 public:
  // `object` carries the set; "&Library" gives it a library cooler's size and name at once, and
  // Cancel gives back the ones it opened with.
  CPropDlgTECForm(FormHost host, CProps_TEC& set, CCompObj* object = nullptr);

  int Page() const { return page_; }
  void SelectPage(int page);
  static const char* PageTitle(int page);
  // The page the program remembers for the dialog by this name (the one shown when one last
  // stored).
  static constexpr const char* kMemoryName = "TEC";
  int LastPage() const;
  void SetLastPage(int page) const;

 protected:
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;
  Check Validate() override;
  void StoreProperties() override;
  bool RevertChanges() override;

 private:
  struct CurveRow {
    int box, editor;
    CDependentPropImpl* value;
    double* constant;
    const TemperatureCurveKind* kind;
    const char* member;  // the set's field, whose row gives the constant's range
  };
  std::vector<CurveRow> CurveRows();
  Check ValidatePage(int page);
  bool EmissivityApplies() const;
  // Every value of `from` into the pages (the set itself changes only at OK).
  void LoadValues(const CProps_TEC& from);
  PressOutcome OpenLibrary();
  void SetObjectSizeAndName(const double size[3], const std::string& name);

  CProps_TEC& set_;
  CCompObj* object_;
  std::array<double, 3> sizeAtOpen_{};
  std::string nameAtOpen_;
  bool objectChanged_ = false;
  bool libraryFound_ = false;
  std::int32_t page_ = 0;
  int pageConfirmed_ = 0;
  std::int32_t mode_ = 0;
  double coldSide_ = 0, current_ = 0, voltage_ = 0;
  double couples_ = 0, gFactor_ = 0, maxCurrent_ = 0, emissivity_ = 0, solar_ = 0;
  std::int32_t enableEmissivity_ = 1;
  CDependentPropImpl resistivity_, seebeck_, conductivity_;
  double resistivityValue_ = 0, seebeckValue_ = 0, conductivityValue_ = 0;
  double density_ = 0, heatCapacity_ = 0;
};

}  // namespace modeller
