// The XY frame's tool bar: the XY commands' buttons, then the plot variable's and the plot's
// lists, in a chevron band (what the frame's width cuts off opens from its chevron). The lists
// follow the document; a choice in them goes to the owner, which changes the document.
#pragma once

#include <functional>

#include "controls/chev_bar.hpp"

class wxChoice;

namespace viewer {
class CPlot3DDoc;
class CSVarDescriptor;
class CXyPlotNode;
}  // namespace viewer

namespace viewer::shell {

inline constexpr int kXyVariableList = 1310, kXyPlotList = 1309, kXyVariableLabel = 1312, kXyPlotLabel = 1311;

class CToolBarXyPlot : public controls::CChevBar {
 public:
  // The buttons' commands go to `receiver` (the XY frame).
  CToolBarXyPlot(wxWindow* parent, wxWindow* receiver);
  // The variables (but those of component values only) and the plots, then the selection.
  void FillLists(const CPlot3DDoc& doc);
  // The current plot in the plot list, its variable in the variable list (enabled only then).
  void SyncSelection(const CPlot3DDoc& doc);
  wxChoice* VariableList() const { return variables_; }
  wxChoice* PlotList() const { return plots_; }

  std::function<void(const CSVarDescriptor* variable)> on_variable_chosen;
  std::function<void(CXyPlotNode* plot)> on_plot_chosen;

 private:
  wxChoice* variables_;
  wxChoice* plots_;
};

}  // namespace viewer::shell
