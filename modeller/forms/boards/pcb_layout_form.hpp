// The classic PCB's layout sheet without a window: four pages over one working copy of the
// layout, "Board Geometry" (name, outline, thickness, cut-outs), "Board Material" (the
// conductivity entered or from the layer stack, power, emissivity), "Components Placement" (the
// placed components, edited one at a time in a form) and "Report". The list commands write into
// the copy at once; leaving a page with a bad value is refused and keeps it shown. OK and Apply
// store the pages and rebuild the board from the copy; Cancel puts the opening layout and name
// back. The pages are panels of one form: control ids repeat between pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/appearance/visual_props.hpp"
#include "modeller/document/app/model_services.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/change_hints.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/parametric/working_layout.hpp"

namespace modeller {

class CPcbObj;
class CPcbLayout;
class CPcbBoardProps;
class CPcbComp_Box;
class CPcbCompInstance;
class CPcbCompsContainer;

namespace pcb_layout_controls {
inline constexpr int kGeomPage = 0, kPropsPage = 1, kComponentsPage = 2, kReportPage = 3, kPageCount = 4;
inline constexpr int kPages = 12320;  // the tabs, as a choice (also for a script)
// Board Geometry
inline constexpr int kName = 12329, kXmin = 12382, kXmax = 12381, kYmin = 12390, kYmax = 12389, kThickness = 12367;
inline constexpr int kCutouts = 12316, kAddCutout = 12312, kEditCutout = 12313, kRemoveCutout = 12314,
                     kRemoveAllCutouts = 12315;
// Board Material
inline constexpr int kBoardColour = 12393;
inline constexpr int kMode = 12327, kInPlane = 12360, kThrough = 12357, kInPlaneMaterial = 12361, kThroughMaterial = 12358, kLayers = 12326, kAddLayer = 12322,
                     kEditLayer = 12323, kRemoveLayer = 12324, kRemoveAllLayers = 12325, kRemainder = 12369,
                     kPower = 12332, kEmissivityOn = 12401, kEmissivity = 12406;
// Components Placement
inline constexpr int kPlacements = 12321, kRefDes = 12337, kComponent = 12305, kLibrary = 12303, kX = 12375,
                     kY = 12383, kRotation = 12341, kSide = 12342, kOverride = 12333, kGapType = 12318,
                     kGapHeight = 12319, kGapK = 12343, kGapMaterial = 12344, kPlacementColour = 12398;
inline constexpr int kAddPlacement = 12306, kClone = 12302, kUpdate = 12309, kRemoveAllPlacements = 12308,
                     kRemovePlacement = 12307;
// Report
inline constexpr int kReport = 12410, kCopyReport = 12311;
}  // namespace pcb_layout_controls

// Views are told of every store and of the Cancel.
inline constexpr std::uint64_t kPcbLayoutHints = RowOf(Change::kLayout).hint;

class CPcbLayoutDlgForm : public CPropDlgBaseForm {
 public:
  // The report page's rich text of a board under its name, its values in `units` (none: the
  // page stays empty).
  // (the one in the document's program's services)
  using ReportText = ModelServices::BoardReportText;

  CPcbLayoutDlgForm(FormHost host, CPcbObj& object);
  ~CPcbLayoutDlgForm() override;

  int Page() const { return page_; }
  static const char* PageTitle(int page);
  // The copy the object shows while the sheet is open.
  CPcbLayout& Working() const;
  // The report page's document as rich text, built from the copy when the page was last shown
  // (its control shows the plain text; "Copy" puts both on the clipboard).
  const std::string& ReportRtf() const { return reportRtf_; }
  std::uint64_t AcceptedHints() const override { return kPcbLayoutHints; }

  void OnUnitsChanging() override;
  void OnUnitsChanged() override;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;
  bool RevertChanges() override;

 private:
  // A power typed or a box checked on the page shown: the controls that follow it.
  void FollowPageControl(int id);
  // Board Geometry (pcb_geom_page.cpp)
  void AddGeomPage();
  void LoadGeomPage();
  Check CheckGeomPage() const;
  void StoreGeomPage();
  void FillCutoutRows(int select);
  PressOutcome OnGeomButton(int id);
  // Board Material (pcb_props_page.cpp)
  void AddPropsPage();
  void LoadPropsPage();
  void EnablePropsPage();
  Check CheckPropsPage();
  void StorePropsPage();
  void UpdateComputedValues();
  void FillLayerRows(int select);
  PressOutcome OnPropsButton(int id);
  bool EmissivityApplies() const;
  // Components Placement (pcb_components_page.cpp)
  void AddComponentsPage();
  void LoadComponentsPage();
  void FillComponentChoice(const CPcbComp_Box* select);
  void FillPlacementRows(int select);
  void ShowPlacement(const CPcbCompInstance& placed);
  void ShowGapFields();
  void KeepGapFields();
  void ShowTypePower();
  // The unbound fields (the conductivities, the placement form) read into SI and shown again.
  void KeepUnboundFields();
  void ShowUnboundFields();
  CPcbComp_Box* ChosenComponent() const;
  CPcbCompsContainer* Container() const;
  // The form into `target` (`skip`: the placement whose own designator does not count); a taken
  // designator opens the conflict dialog, whose OK runs `again` with the new name typed.
  PressOutcome ReadPlacement(CPcbCompInstance& target, const CPcbCompInstance* skip, std::function<void()> again);
  PressOutcome OnComponentsButton(int id);
  Check OnPageChoice(int id);
  PressOutcome AddPlacement();
  PressOutcome UpdatePlacement();
  PressOutcome ClonePlacement();
  void PlaceClones(const CPcbCompInstance& model, int count_x, int count_y, double pitch_x, double pitch_y);
  int SelectedRow(int list) const;
  bool Confirm(int message) const;
  FormControl& At(int id, int page);
  // Report: the text of the copy as the other pages stored it.
  void RefreshReport();

  CWorkingLayout working_;
  int page_ = pcb_layout_controls::kGeomPage;
  std::int32_t pageChoice_ = 0;
  bool propsVisited_ = false;
  bool shown_ = false;  // the first load done: the unbound fields are shown from then on
  // Board Geometry
  double rect_[4] = {0, 0, 0, 0};  // x min, y min, x max, y max
  double thickness_ = 0;
  // Board Material
  std::int32_t mode_ = 0, emissivityOn_ = 1;
  double kThrough_ = 0, kInPlane_ = 0, power_ = 0, emissivity_ = 0;
  // Components Placement: the form's values in SI while units change
  double formX_ = 0, formY_ = 0, formPower_ = 0, gapHeight_ = 0.001, gapK_ = 38.7;
  std::int32_t shownGapType_ = 0;
  bool powerEditArmed_ = true;
  // The form's colours: the shown placement's, or its component's once another is chosen.
  common::Ref<common::CVisualProps> placementLook_;
  std::string reportRtf_;
};

}  // namespace modeller
