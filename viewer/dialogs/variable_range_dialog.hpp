// "Variable Range": the domain and palette ranges of the palette's variable, shown in its
// current unit; Apply and OK check and apply them, Cancel puts back those it opened with. Its
// rules are forms/variable_range.
#pragma once

#include <wx/dialog.h>

#include <functional>

#include "common/units/unit_listeners.hpp"
#include "forms/variable_range.hpp"

class wxTextCtrl;

namespace common {
class CUnitLabel;
class CUnitsTable;
}  // namespace common
namespace gui {
class Prompt;
}
namespace viewer {
class CPlot3DDoc;
class CSVarDescriptor;
}  // namespace viewer

namespace viewer::dialogs {

inline constexpr int kRangeLabel = 1286, kRangeResetDomainMax = 1278, kRangeResetDomainMin = 1280,
                     kRangeResetPaletteMax = 1282, kRangeResetPaletteMin = 1284, kRangeApply = 1423, kRangeReset = 1285;

class CVariableRangeDlg : public wxDialog, public common::IUnitLabelListener {
 public:
  CVariableRangeDlg(wxWindow* parent, CPlot3DDoc& doc, CSVarDescriptor& variable, common::CUnitsTable& units, gui::Prompt& prompt);
  // After each apply (the palette's view shows the new ranges).
  std::function<void()> applied;
  wxTextCtrl* Field(int id) const;
  // The fields read and checked; a refusal is told and its field focused (false).
  bool Store();
  void ApplyRanges();
  // The "R" buttons and "&Reset"; false when a domain text to copy is no number.
  bool ResetField(int button);
  void ResetFields();
  void Cancel();
  const forms::VariableRanges& Ranges() const { return ranges_; }
  void OnUnitsChanging() override;
  void OnUnitsChanged() override;

 private:
  void Load();
  void Tell(const std::string& text, int focus);
  bool AfterReset();
  CPlot3DDoc& doc_;
  CSVarDescriptor& variable_;
  common::CUnitsTable& units_;
  gui::Prompt& prompt_;
  common::CUnitLabel* label_ = nullptr;
  forms::VariableRanges start_, ranges_;
  bool preview_ = false;  // the hidden "Preview": an "R" applies at once when set
};

}  // namespace viewer::dialogs
