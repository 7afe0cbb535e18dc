// The rack's dialog without a window: "General" (name, nameplate, colour, size, the inlet limit,
// failure and the rear-door heat exchanger), "Flow Configuration" (the faces air enters and
// leaves by, the top exhaust duct, the cable cutout) and "Air Flow and Heat Load" (the entries
// from the floor up, in a grid).
#pragma once

#include <array>

#include "modeller/forms/datacentre/dc_unit_form.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/forms/datacentre/rack_server_rows.hpp"

namespace modeller {

class CRack;

namespace rack_controls {
inline constexpr int kTabs = 14125;
// General (panel 0)
inline constexpr int kFailed = 14179, kName = 14127, kNameplate = 14097;
inline constexpr int kWidth = 14077, kHeight = 14078, kDepth = 14079, kMaxInlet = 14083;
inline constexpr int kRearDoor = 14111, kHeatRemoval = 14162, kDoorThickness = 14185;
// Flow Configuration (panel 1): From Front, Rear, Top, Bottom, then To the same
inline constexpr int kFaceFirst = 14112;
inline constexpr int kExhaustDuct = 14177, kDuctA = 14085, kDuctB = 14088, kDuctC = 14092, kDuctD = 14094;
inline constexpr int kDuctHeight = 14096, kCableCutout = 14174, kCutoutArea = 14175, kCutoutOpen = 14188;
inline constexpr int kNoFrom = 5374, kNoTo = 5375;
// Air Flow and Heat Load (panel 2)
inline constexpr int kGrid = 14124, kAdd = 14107, kUp = 14110, kDown = 14111, kRemove = 14108, kRemoveAll = 14109;
// The grid as a script reaches it: its rows by the choice kGrid, the current row's type by the
// choice kServerType and its height, heat load, rise and flow by these fields (in the units shown).
inline constexpr int kServerType = 14601;
inline constexpr int kServerCells[4] = {14602, 14603, 14604, 14605};
}  // namespace rack_controls

class CRackDlgForm : public CDCUnitFormOf<CRackLayout> {
 public:
  CRackDlgForm(FormHost host, CRack& rack, bool view_only = false);

  // The servers grid: cells typed in the units shown (the dialog's store marks the project).
  const CRackServerRows& Servers() const { return servers_; }
  bool EditServerCell(int row, int column, const std::string& text);
  bool ChooseServerKind(int row, std::int32_t kind);
  // The cell's text as the grid shows it ("%g" in the column's unit; the type's name).
  std::string ServerCellText(int row, int column) const;
  int CurrentServer() const { return currentRow_; }
  void SetCurrentServer(int row) { currentRow_ = row; }
  CRackServerRows::Totals ServerTotals() const;

 protected:
  void LoadPages() override;
  void StorePage(int page) override;
  Check ValidatePage(int page) override;
  void ApplyPageRules() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  void ApplyFlowRules();
  void EnableRearDoor();
  // The grid's rows and the current row's cells into the script's controls.
  void ShowServerRows();
  int Value(int id, int panel);

  CRack& rack_;
  std::int32_t failed_ = 0, rearDoor_ = 0;
  double size_[3] = {0, 0, 0};
  double maxInlet_ = 0, heatRemoval_ = 0, doorThickness_ = 0;
  std::array<std::int32_t, 8> faces_{};
  std::int32_t duct_ = 0, cutout_ = 0;
  double ductA_ = 0, ductB_ = 0, ductC_ = 0, ductD_ = 0, ductHeight_ = 0, cutoutArea_ = 0, cutoutOpen_ = 0;
  CRackServerRows servers_;
  int currentRow_ = 0;
};

}  // namespace modeller
