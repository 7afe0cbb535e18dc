#include "shell/xy_plot_frame.hpp"

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"
#include "platform/gui/action_builders.hpp"
#include "shell/command_ids.hpp"

namespace viewer::shell {

CXyPlotFrame::CXyPlotFrame(wxFrame* main_frame, const common::CUnitsTable& units,
                           const actions::ActionRegistry& commands, controls::ViewportReport& reports)
    : wxFrame(main_frame, wxID_ANY, "XY Plot", wxDefaultPosition, wxSize(640, 560),
              wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR),
      units_(units) {
  auto* panes = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
  graph_ = new CXyPlotViewPlot(panes);
  graph_->Viewport().ShareReports(reports);
  table_ = new CXyPlotViewTable(panes);
  panes->SetMinimumPaneSize(40);
  // Half each (a position of 0); both grow with the frame.
  panes->SetSashGravity(0.5);
  panes->SplitHorizontally(graph_, table_, 0);
  bar_ = new CToolBarXyPlot(this, this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(bar_, 0, wxEXPAND);
  sizer->Add(panes, 1, wxEXPAND);
  SetSizer(sizer);
  CreateStatusBar();
  // The XY commands' menus from their rows (the main frame's table answers them).
  auto* view = gui::BuildMenu(commands, {command::kShowGrid, command::kShowCoordinates});
  // The graph's own mouse modes and the reset of its pan and zoom.
  view->AppendSeparator();
  view->AppendCheckItem(Wx(command::kXyPan), "&Pan");
  view->AppendCheckItem(Wx(command::kXyZoom), "&Zoom");
  view->Append(Wx(command::kXyResetViewport), "&Reset Viewport");
  auto* plot =
      gui::BuildMenu(commands, {command::kCreateXyPlot, command::kAddPoint, command::kResetXyPlot,
                                command::kDeletePoint, gui::kSeparator, command::kXyAddGraph, command::kXySeparateGraphs,
                                 gui::kSeparator, command::kXyIntermediatePoints,
                                command::kXyLineStyle, command::kXyHorizontalScale, command::kXyVerticalScale});
  // The table's own editing, as its keys do: the table as text, the points of a pasted one
  // (no accelerators: Ctrl+C and Ctrl+V stay the keys of whatever has the focus, a cell's editor
  // among them).
  auto* edit = new wxMenu;
  edit->Append(wxID_COPY, "&Copy Table");
  edit->Append(wxID_PASTE, "&Paste Points");
  auto* bar = new wxMenuBar;
  bar->Append(plot, "&Plot");
  bar->Append(edit, "&Edit");
  bar->Append(view, "&View");
  SetMenuBar(bar);
  Bind(wxEVT_MENU, [this, main_frame](wxCommandEvent& e) {
    if (e.GetId() == wxID_COPY) {
      if (table_->on_copy && !table_->graphs().empty()) table_->on_copy(table_->CopyText());
    } else if (e.GetId() == wxID_PASTE) {
      if (table_->clipboard_text) table_->Paste(table_->clipboard_text());
    } else if (e.GetId() == Wx(command::kXyPan) || e.GetId() == Wx(command::kXyZoom)) {
      graph_->SetMouseMode(e.GetId() == Wx(command::kXyPan) ? CXyPlotViewPlot::Dragger::pan : CXyPlotViewPlot::Dragger::zoom);
    } else if (e.GetId() == Wx(command::kXyResetViewport)) {
      graph_->ResetViewport();
    } else {
      main_frame->ProcessWindowEvent(e);
    }
  });
  Bind(wxEVT_UPDATE_UI, [this, main_frame](wxUpdateUIEvent& e) {
    if (e.GetId() == wxID_COPY)
      e.Enable(!table_->graphs().empty());
    else if (e.GetId() == wxID_PASTE)
      e.Enable(table_->plot() != nullptr);  // one graph: the one whose points a paste sets
    else if (e.GetId() == Wx(command::kXyPan) || e.GetId() == Wx(command::kXyZoom))
      e.Check(graph_->MouseMode() == (e.GetId() == Wx(command::kXyPan) ? CXyPlotViewPlot::Dragger::pan : CXyPlotViewPlot::Dragger::zoom));
    else if (e.GetId() == Wx(command::kXyResetViewport))
      e.Enable(graph_->Plot() != nullptr);
    else
      main_frame->ProcessWindowEvent(e);
  });
  // The pointer's place in the graph's units while the switch is on.
  graph_->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    double x = 0, y = 0;
    const bool inside = graph_->Viewport().Plot().Contains(e.GetX(), e.GetY()) && graph_->Viewport().PixelToWorld(e.GetX(), e.GetY(), x, y);
    SetStatusText(coordinates_ && inside && graph_->Plot() ? wxString::Format("X: %g   Y: %g", x, y) : wxString());
    e.Skip();
  });
  Centre(wxBOTH);
  // Closing hides: the command shows the frame again with its plot.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (e.CanVeto()) {
      Hide();
      e.Veto();
    } else {
      e.Skip();
    }
  });
}

void CXyPlotFrame::ShowPlot(const CPlot3DDoc& doc, const CXyPlotViewSettings& look) {
  const CXyPlotNode* current = doc.GetCurrentXyPlot();
  const std::vector<const CXyPlot*> graphs = current ? current->Plots() : std::vector<const CXyPlot*>();
  graph_->ShowPlots(graphs, XyGraphLookOf(look), &units_);
  table_->ShowPlots(graphs, &units_);
  coordinates_ = look.bCursorCoordinates != 0;
  if (!coordinates_) SetStatusText(wxString());
  SetTitle(current ? "XY Plot - " + current->name : std::string("XY Plot"));
  bar_->FillLists(doc);
}

void CXyPlotFrame::Forget() {
  bar_->HideDrop();
  bar_->VariableList()->Clear();
  bar_->PlotList()->Clear();
  graph_->ShowPlots({}, XyGraphLook{});
  table_->ShowPlots({}, nullptr);
}

XyGraphLook XyGraphLookOf(const CXyPlotViewSettings& s) {
  return {s.crBackground, s.crGrid, s.crScales, s.crLabels, s.bGridLines != 0};
}

bool XyFrameHint(std::uint64_t h) {
  // A change of units redraws the graph's axes as it rewrites the table.
  return (h & (hints::kXyPlots | hints::kXyPlot | hints::kCurrentXyPlot | hints::kXyLook | hints::kFrame |
               hints::kDocument | hints::kUnits)) != 0;
}

}  // namespace viewer::shell
