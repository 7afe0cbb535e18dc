#include "shell/xy_plot_bar.hpp"

#include <wx/choice.h>
#include <wx/stattext.h>

#include "common/ui/dialog_items.hpp"
#include "document/plot_document.hpp"
#include "document/xy_plot_nodes.hpp"
#include "shell/button_pictures.hpp"
#include "shell/command_ids.hpp"

namespace viewer::shell {
namespace {

// The bar's buttons in their groups (0: a separator).
struct XyButton {
  int command;
  const char* tip;
};
constexpr XyButton kXyButtons[] = {
    {command::kAddPoint, "Add point"},
    {0, nullptr},
    {command::kDeletePoint, "Delete point"},
    {command::kResetXyPlot, "Reset plot"},
    {0, nullptr},
    {command::kXyIntermediatePoints, "Intermediate points"},
    {0, nullptr},
    {command::kXyVerticalScale, "Vertical axis"},
    {command::kXyHorizontalScale, "Horizontal axis"},
    {command::kXyLineStyle, "Graph style"},
    {0, nullptr},
    {command::kXyPan, "Pan"},
    {command::kXyZoom, "Zoom"},
    {0, nullptr},
    {command::kXyResetViewport, "Reset viewport"},
    {command::kShowGrid, "Show grid on view"},
    {command::kShowCoordinates, "Show coordinates labels"},
    {0, nullptr},
};

void SelectOrNone(wxChoice* list, const void* data) {
  if (common::ComboSelectByData(list, reinterpret_cast<std::intptr_t>(data)) < 0) list->SetSelection(wxNOT_FOUND);
}

}  // namespace

CToolBarXyPlot::CToolBarXyPlot(wxWindow* parent, wxWindow* receiver) : controls::CChevBar(parent, receiver) {
  for (const XyButton& b : kXyButtons) {
    if (b.command == 0)
      AddSeparator();
    else
      AddButton(Wx(b.command), BarButtonPicture(Wx(b.command)), b.tip);
  }
  AddControl(new wxStaticText(this, kXyVariableLabel, " Variable: "));
  variables_ = new wxChoice(this, kXyVariableList, wxDefaultPosition, wxSize(130, -1));
  AddControl(variables_);
  AddSeparator();
  AddControl(new wxStaticText(this, kXyPlotLabel, " XY Plot: "));
  plots_ = new wxChoice(this, kXyPlotList, wxDefaultPosition, wxSize(130, -1));
  AddControl(plots_);
  // Bound on the lists: a choice acts from the band and from the chevron's popup alike.
  variables_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    const int at = variables_->GetSelection();
    if (at != wxNOT_FOUND && on_variable_chosen)
      on_variable_chosen(static_cast<const CSVarDescriptor*>(variables_->GetClientData(static_cast<unsigned>(at))));
    e.Skip();
  });
  plots_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    const int at = plots_->GetSelection();
    if (at != wxNOT_FOUND && on_plot_chosen)
      on_plot_chosen(static_cast<CXyPlotNode*>(plots_->GetClientData(static_cast<unsigned>(at))));
    e.Skip();
  });
}

void CToolBarXyPlot::FillLists(const CPlot3DDoc& doc) {
  variables_->Clear();
  for (const auto& v : doc.scalars)
    if (v->kind() != 4)
      common::ComboAddItem(variables_, v->caption().empty() ? v->name() : v->caption(), reinterpret_cast<std::intptr_t>(v.get()));
  plots_->Clear();
  if (doc.xy_plots)
    for (const auto& child : doc.xy_plots->children)
      if (auto* plot = dynamic_cast<CXyPlotNode*>(child.get()))
        common::ComboAddItem(plots_, plot->name, reinterpret_cast<std::intptr_t>(plot));
  plots_->Enable(plots_->GetCount() > 0);
  SyncSelection(doc);
}

void CToolBarXyPlot::SyncSelection(const CPlot3DDoc& doc) {
  SelectOrNone(plots_, doc.GetCurrentXyPlot());
  // Several graphs drawn together have each their own variable: none is shown.
  const CXyPlotSingleGraph* single = doc.GetCurrentSingleGraph();
  const CSVarDescriptor* variable = single != nullptr ? single->plot->variable() : nullptr;
  SelectOrNone(variables_, variable);
  variables_->Enable(variable != nullptr);
}

}  // namespace viewer::shell
