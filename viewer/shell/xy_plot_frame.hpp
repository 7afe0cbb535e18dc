// The XY frame: the graph and table views of the document's current XY plot, made by the XY commands,
// centred on the screen, and redrawn when the plots, the frame shown or the XY look change.
#pragma once

#include <wx/frame.h>

#include "document/plot_document.hpp"
#include "platform/actions/action_table.hpp"
#include "shell/settings_records.hpp"
#include "views/xyplot/xy_graph_view.hpp"
#include "views/xyplot/xy_table_view.hpp"
#include "shell/xy_plot_bar.hpp"

namespace viewer::shell {

class CXyPlotFrame : public wxFrame {
 public:
  // Its Plot and View menus are the main frame's commands, from their rows in `commands` (the
  // frame passes them on). The graph above, the table below.
  // `reports`: the program's record of the views' last reports, which the graph shares.
  CXyPlotFrame(wxFrame* main_frame, const common::CUnitsTable& units, const actions::ActionRegistry& commands,
               controls::ViewportReport& reports);
  // The current plot (none: an empty graph) in the view's colours and switches.
  void ShowPlot(const CPlot3DDoc& doc, const CXyPlotViewSettings& look);
  CXyPlotViewTable* Table() const { return table_; }
  // Before the document's plots go.
  void Forget();
  CXyPlotViewPlot* Graph() const { return graph_; }
  // Its tool bar (the XY commands and the plot's lists) above the views.
  CToolBarXyPlot* Bar() const { return bar_; }

 private:
  CToolBarXyPlot* bar_ = nullptr;
  CXyPlotViewPlot* graph_ = nullptr;
  CXyPlotViewTable* table_ = nullptr;
  const common::CUnitsTable& units_;
  bool coordinates_ = true;
};

// The look of the graph from the settings record.
XyGraphLook XyGraphLookOf(const CXyPlotViewSettings& s);
// Whether a document hint changes what the XY frame shows.
bool XyFrameHint(std::uint64_t hints);

}  // namespace viewer::shell
