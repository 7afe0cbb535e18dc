// The CRAC's dialog without a window: "General" (name, nameplate, colour, size, failure, the return
// duct and the turning vane), "Air Flow" (flow rate and jet angle), "Thermal Model" and "Inlets
// and Outlets" (its openings, in a grid).
#pragma once

#include "modeller/forms/datacentre/crac_opening_rows.hpp"
#include "modeller/forms/datacentre/dc_thermal_page.hpp"
#include "modeller/forms/datacentre/dc_unit_form.hpp"
#include "modeller/objects/datacentre/crac.hpp"

namespace modeller {

class CCRAC;

namespace crac_controls {
inline constexpr int kTabs = 14010;
// General (panel 0)
inline constexpr int kFailed = 14009, kName = 14000, kNameplate = 14001;
inline constexpr int kWidth = 14005, kHeight = 14006, kDepth = 14007, kDuctHeight = 14008, kAutoDuct = 14049;
inline constexpr int kTurningVane = 14037;
// Air Flow (panel 1)
inline constexpr int kFlowRate = 14017, kAlpha = 14016;
// Thermal Model is panel 2; Inlets and Outlets panel 3
inline constexpr int kGrid = 14054, kAdd = 14055, kRemove = 14056, kRemoveAll = 14057;
}  // namespace crac_controls

inline constexpr double kLargestJetAngle = 1.570796;  // rad, refused and above

class CCRACDlgForm : public CDCUnitFormOf<CCRACLayout> {
 public:
  static constexpr int kGeneral = 0, kAirFlow = 1, kThermal = 2, kOpenings = 3;
  CCRACDlgForm(FormHost host, CCRAC& crac, bool view_only = false);

  const COpeningRows& Openings() const { return openings_; }
  // Columns 0 and 1 by the list's index, 2 to 5 typed in the length unit shown.
  bool ChooseOpeningCell(int row, int column, int index);
  bool EditOpeningCell(int row, int column, const std::string& text);
  int CurrentOpening() const { return currentRow_; }
  void SetCurrentOpening(int row) { currentRow_ = row; }

 protected:
  void LoadPages() override;
  void StorePage(int page) override;
  Check ValidatePage(int page) override;
  std::vector<int> ValidationOrder() const override { return {kGeneral, kAirFlow, kOpenings, kThermal}; }
  void ApplyPageRules() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  void EnableDuct();

  CCRAC& crac_;
  std::int32_t failed_ = 0, autoDuct_ = 0, vane_ = 0;
  double size_[3] = {0, 0, 0};
  double ductHeight_ = 0, flowRate_ = 0, alpha_ = 0;
  CDCThermalPage thermal_;
  COpeningRows openings_;
  int currentRow_ = 0;
};

}  // namespace modeller
