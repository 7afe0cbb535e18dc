#include "shell/xy_plot_frame.hpp"

#include <wx/sizer.h>

#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"

namespace viewer::shell {

CXyPlotFrame::CXyPlotFrame(wxWindow* main_frame)
    : wxFrame(main_frame, wxID_ANY, "XY Plot", wxDefaultPosition, wxSize(640, 420),
              wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR) {
  graph_ = new CXyPlotViewPlot(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(graph_, 1, wxEXPAND);
  SetSizer(sizer);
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
  const CXyPlotSingleGraph* current = doc.GetCurrentXyPlot();
  graph_->ShowPlot(current ? current->plot.get() : nullptr, XyGraphLookOf(look));
  SetTitle(current ? "XY Plot - " + current->name : std::string("XY Plot"));
}

void CXyPlotFrame::Forget() { graph_->ShowPlot(nullptr, XyGraphLook{}); }

XyGraphLook XyGraphLookOf(const CXyPlotViewSettings& s) {
  return {s.crBackground, s.crGrid, s.crScales, s.crLabels, s.bGridLines != 0};
}

bool XyFrameHint(std::uint64_t h) {
  return (h & (hints::kXyPlots | hints::kXyPlot | hints::kCurrentXyPlot | hints::kXyLook | hints::kFrame |
               hints::kDocument)) != 0;
}

}  // namespace viewer::shell
