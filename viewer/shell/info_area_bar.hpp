// "Information Area": the small tool window of the current section's information rectangle:
// its corners (typed ones reshape it) and sizes, the area, the average of the section's scalar
// and the two fluxes of its vector, each with its unit. Hiding it, its close box too, switches
// the section's area off. Its texts come from forms/info_area.
#pragma once

#include <wx/dialog.h>

#include <array>
#include <cstdint>

#include "common/units/unit_listeners.hpp"
#include "forms/info_area.hpp"

class wxStaticText;
class wxTextCtrl;

namespace common {
class CUnitLabel;
class CUnitsTable;
}  // namespace common
namespace viewer {
class CPlot3DDoc;
}

namespace viewer::shell {

class CWndPlacement;

inline constexpr int kInfoFirstMin = 1073, kInfoSecondMin = 1077, kInfoFirstMax = 1072, kInfoSecondMax = 1076,
                     kInfoFirstSize = 1074, kInfoSecondSize = 1078, kInfoFirstHeading = 1075, kInfoSecondHeading = 1079;
// Rows 0 to 3: caption, value, unit label.
inline constexpr std::array<std::array<int, 3>, 4> kInfoRows{{{1061, 1060, 1062}, {1064, 1063, 1065}, {1067, 1066, 1068}, {1070, 1069, 1071}}};

class CInfoBar : public wxDialog, public common::IUnitLabelListener {
 public:
  CInfoBar(wxWindow* parent, CPlot3DDoc& doc, common::CUnitsTable& units, CWndPlacement* placement);
  // Every document hint: the current section's rectangle shown again.
  void OnDocUpdate(std::uint64_t hints);
  // Shows or hides the bar with the current section's area.
  void ShowForSection(bool show);
  wxTextCtrl* Corner(int id) const;
  wxStaticText* Text(int id) const;
  common::CUnitLabel* UnitLabel(int id) const;
  void OnUnitsChanging() override {}
  void OnUnitsChanged() override;

 private:
  void ShowRectangle(bool captions);
  void OnCornerTyped(int id);
  CPlot3DDoc& doc_;
  common::CUnitsTable& units_;
  CWndPlacement* placement_;
  bool updating_ = false;
  bool editing_ = false;
};

}  // namespace viewer::shell
