// The control bar: the mode's label, the package mode bar, and the grid mode bar made when
// grid mode first comes; which of them shows follows the document's edit mode.
#include "modeller/ui/shell/main_frame.hpp"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "modeller/ui/panes/grid_mode_bar.hpp"
#include "modeller/ui/panes/package_mode_bar.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"

namespace modeller::ui {

void CMainFrameWnd::BuildControlBar() {
  auto* panel = new wxPanel(this, 216);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  mode_label_ = new wxStaticText(panel, wxID_ANY, "");
  sizer->Add(mode_label_, 0, wxALL, 6);
  // The grid mode bar comes between the label and the package mode bar when grid mode comes.
  package_bar_ = new CPckgModeBar(
      panel, [this](int command) { SendCommand(command); },
      [](const std::string& text) { gui::TheApp().MessageBox(text, gui::Buttons::ok, gui::Icon::error); },
      [this] { panels_->SetFocus(); });
  package_bar_->SetCommandRule([this](int command) {
    const actions::Action* row = registry_.Find(command);
    return row != nullptr && row->run && row->IsEnabled();
  });
  package_bar_->Hide();
  sizer->Add(package_bar_, 1, wxEXPAND);
  panel->SetSizer(sizer);
  control_bar_ = panel;
  const wxSize size = panel->ConvertDialogToPixels(wxSize(90, 400));
  bars_->Manager().AddPane(panel, wxAuiPaneInfo()
                                      .Name("ControlBar")
                                      .Caption("Control Bar")
                                      .Right()
                                      .LeftDockable(false)
                                      .TopDockable(false)
                                      .BottomDockable(false)
                                      .BestSize(size)
                                      .MinSize(wxSize(size.x, 100)));
}

CGridModeBar* CMainFrameWnd::GridModeBar() {
  if (grid_bar_ != nullptr || control_bar_ == nullptr) return grid_bar_;
  grid_bar_ = new CGridModeBar(
      control_bar_, [this](int command) { SendCommand(command); },
      [](const std::string& text) { gui::TheApp().MessageBox(text, gui::Buttons::ok, gui::Icon::error); },
      [this] { panels_->SetFocus(); });
  grid_bar_->Hide();
  control_bar_->GetSizer()->Insert(1, grid_bar_, 1, wxEXPAND);
  grid_bar_->MoveBeforeInTabOrder(package_bar_);
  if (grid_fields_) grid_bar_->SetFields(NewGridModeBarFields());
  return grid_bar_;
}

std::unique_ptr<GridModeBarFields> CMainFrameWnd::NewGridModeBarFields() {
  return std::make_unique<GridModeBarFields>(
      [this]() -> CGridUi* {
        const CKelviaDoc* open = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
        return open != nullptr && open->GetEditMode() == 2 ? grid_ui_.get() : nullptr;
      },
      doc_state_.grid_edit_mode, app_.Context().Units());
}

void CMainFrameWnd::ShowControlBar(bool show) {
  if (control_bar_ == nullptr) return;
  bars_->Manager().GetPane(control_bar_).Show(show);
  bars_->Update();
}

void CMainFrameWnd::UpdateControlBar() {
  if (mode_label_ == nullptr) return;
  const CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
  const int mode = doc != nullptr ? doc->GetEditMode() : -1;
  const wxString text = mode == 1 ? "Components Mode" : mode == 0 ? "Build Mode" : "";
  if (mode_label_->GetLabel() != text) mode_label_->SetLabel(text);
  // Grid mode shows the grid mode bar, the other modes the package mode bar.
  const bool grid_shown = grid_bar_ != nullptr && grid_bar_->IsShown();
  if (grid_shown != (mode == 2) || package_bar_->IsShown() != (mode == 0 || mode == 1)) {
    if (mode == 2)
      GridModeBar()->Show();
    else if (grid_bar_ != nullptr)
      grid_bar_->Hide();
    package_bar_->Show(mode == 0 || mode == 1);
    mode_label_->Show(mode != 2);
    if (mode == 2) grid_bar_->ShowFields(true);
    else package_bar_->ShowFields();
    control_bar_->Layout();
  }
  package_bar_->ShowMates(doc_state_.mouse_tool == 6);  // the Mate tool
  for (int id : CGridModeBar::CommandIds()) {
    if (grid_bar_ == nullptr) break;
    const gui::CommandState rule = gui::QueryCommand(*this, registry_.ToolkitId(id));
    grid_bar_->CommandButton(id)->Enable(rule.handled && rule.enabled);
  }
}

}  // namespace modeller::ui
