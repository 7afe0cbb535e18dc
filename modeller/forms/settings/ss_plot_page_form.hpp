// The Solver Settings' "Plot File" page: whether the solver writes its result file, where, which
// variables, the reference temperature of the heat transfer coefficient (stored only when the
// user changed it: -1 keeps "the ambient's less 1 K"), and the file's options. With no variable
// left there is nothing to save; saving again starts from the pressure.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CKelviaDoc;

namespace plot_controls {
inline constexpr int kSave = 10544, kPath = 10546, kBrowse = 10538;
// The variables in the stored order: P, V, k, Vt, T, q, h, y+ (k is never shown).
inline constexpr std::array<int, 8> kVariables = {10564, 10605, 10559, 10608, 10588, 10572, 10550, 10613};
inline constexpr int kPressure = 10564, kHtc = 10550, kTurbulenceEnergy = 10559;
inline constexpr int kHtcReference = 10599, kRefine = 11397, kSingleFile = 11404;
}  // namespace plot_controls

class CSSPlotPageForm : public CSettingsPageForm {
 public:
  CSSPlotPageForm(CKelviaDoc& doc, int page);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  // The Steady/Transient page's run type: the single-file option is for transient runs.
  void SetTransient(CSettingsSheetForm& sheet, bool transient);

 private:
  FormControl& C(CSettingsSheetForm& sheet, int id) const;
  void SaveRule(CSettingsSheetForm& sheet);
  void ReferenceRule(CSettingsSheetForm& sheet);

  CKelviaDoc& doc_;
  int page_;
  bool save_;
  std::string path_;
  std::array<std::int32_t, 8> variables_;
  double htcReference_, htcAtOpening_;
  std::string htcShown_;  // the text the reference was shown with: untouched, it is not read back
  bool refine_, singleFile_, transient_;
  bool loaded_ = false;
};

}  // namespace modeller
