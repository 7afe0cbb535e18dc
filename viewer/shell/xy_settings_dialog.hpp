// "XY-Plot Options" (tabs "Graph Style", "X Axis", "Y Axis") and "Intermediate Points" of the
// current XY plot: the windows of xyplots/xy_graph_settings.hpp. OK hands them to the document (one
// step of the history when anything changed); a refused field keeps the dialog open with its message.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <string>

#include "xyplots/xy_graph_settings.hpp"

class wxChoice;
class wxComboBox;
class wxNotebook;
class wxStaticBox;
class wxTextCtrl;

namespace common {
class CColorButton;
}

namespace viewer {
class CPlot3DDoc;
class CXyPlotSingleGraph;
}  // namespace viewer

namespace viewer::shell {

inline constexpr int kXyStyleColour = 1304, kXyStyleLine = 1305, kXyStyleWeight = 1306;
inline constexpr int kXyAxisColumn = 1301, kXyAxisLogarithmic = 1308, kXyAxisMinimum = 1303, kXyAxisMaximum = 1302;
inline constexpr int kXyIntermediateField = 1050;
// The tab the dialog opens on: 0 style, 1 X axis, 2 Y axis; OK keeps the one shown last.
inline constexpr int kXyStyleTab = 0, kXyXAxisTab = 1, kXyYAxisTab = 2;

using XyMessage = std::function<void(const std::string& text)>;

class CXyGraphPanelSettingsDlg : public wxDialog {
 public:
  CXyGraphPanelSettingsDlg(wxWindow* parent, CPlot3DDoc& doc, CXyPlotSingleGraph& plot, const common::CUnitsTable& units,
                           XyMessage tell, int tab);
  ~CXyGraphPanelSettingsDlg() override;
  // OK: every page read back (a refused one shown, its field focused, false), then applied.
  bool StoreAndApply();
  wxNotebook* Tabs() const { return tabs_; }
  // The axis page's controls (0 X, 1 Y).
  wxChoice* Column(int axis) const { return axes_[axis].column; }
  wxComboBox* Minimum(int axis) const { return axes_[axis].minimum; }
  wxComboBox* Maximum(int axis) const { return axes_[axis].maximum; }
  wxStaticBox* RangeBox(int axis) const { return axes_[axis].box; }
  wxChoice* LineStyle() const { return line_style_; }
  wxChoice* LineWeight() const { return line_weight_; }
  // The tab it opened on, or the one shown at the last accepted OK.
  int ShownTab() const { return shown_tab_; }

 private:
  struct AxisControls {
    std::unique_ptr<XyAxisPage> page;
    wxChoice* column = nullptr;
    wxComboBox *minimum = nullptr, *maximum = nullptr;
    wxStaticBox* box = nullptr;
  };
  wxWindow* MakeStylePage();
  wxWindow* MakeAxisPage(int axis);
  void ShowColumn(int axis);

  CPlot3DDoc& doc_;
  CXyPlotSingleGraph& plot_;
  XyMessage tell_;
  wxNotebook* tabs_ = nullptr;
  int shown_tab_ = kXyStyleTab;
  common::CColorButton* colour_ = nullptr;
  wxChoice *line_style_ = nullptr, *line_weight_ = nullptr;
  AxisControls axes_[2];
};

class CXyPlotIntermediateDlg : public wxDialog {
 public:
  CXyPlotIntermediateDlg(wxWindow* parent, int count, XyMessage tell);
  // OK: false (the range message told) for a count outside 0 .. 10000.
  bool Store();
  wxTextCtrl* Field() const { return field_; }
  int count() const { return count_; }

 private:
  XyMessage tell_;
  wxTextCtrl* field_ = nullptr;
  int count_ = 0;
};

// The commands' dialogs on the document's current plot; true when the plot changed.
bool RunXyOptionsDialog(wxWindow* parent, CPlot3DDoc& doc, const common::CUnitsTable& units, const XyMessage& tell, int tab);
bool RunXyIntermediateDialog(wxWindow* parent, CPlot3DDoc& doc, const XyMessage& tell);

}  // namespace viewer::shell
