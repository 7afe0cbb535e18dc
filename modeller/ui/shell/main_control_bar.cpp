// The control bar: the mode's label, the package mode bar, and the grid mode bar made when
// grid mode first comes; which of them shows follows the document's edit mode (MainControlBar).
#include "modeller/ui/shell/main_control_bar.hpp"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "modeller/ui/panes/grid_mode_bar.hpp"
#include "modeller/ui/panes/package_mode_bar.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"

namespace modeller::ui {

void MainControlBar::Build() {
  auto* panel = new wxPanel(&host_.frame, 216);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  mode_label_ = new wxStaticText(panel, wxID_ANY, "");
  sizer->Add(mode_label_, 0, wxALL, 6);
  // The grid mode bar comes between the label and the package mode bar when grid mode comes.
  package_bar_ = new CPckgModeBar(
      panel, host_.send,
      [](const std::string& text) { gui::TheApp().MessageBox(text, gui::Buttons::ok, gui::Icon::error); },
      host_.focus_views);
  package_bar_->SetCommandRule([this](int command) {
    const actions::Action* row = host_.registry.Find(command);
    return row != nullptr && row->run && row->IsEnabled();
  });
  package_bar_->Hide();
  sizer->Add(package_bar_, 1, wxEXPAND);
  panel->SetSizer(sizer);
  panel_ = panel;
  const wxSize size = panel->ConvertDialogToPixels(wxSize(90, 400));
  host_.bars.Manager().AddPane(panel, wxAuiPaneInfo()
                                      .Name("ControlBar")
                                      .Caption("Control Bar")
                                      .Right()
                                      .LeftDockable(false)
                                      .TopDockable(false)
                                      .BottomDockable(false)
                                      .BestSize(size)
                                      .MinSize(wxSize(size.x, 100)));
}

CGridModeBar* MainControlBar::GridModeBar() {
  if (grid_bar_ != nullptr || panel_ == nullptr) return grid_bar_;
  grid_bar_ = new CGridModeBar(
      panel_, host_.send,
      [](const std::string& text) { gui::TheApp().MessageBox(text, gui::Buttons::ok, gui::Icon::error); },
      host_.focus_views);
  grid_bar_->Hide();
  panel_->GetSizer()->Insert(1, grid_bar_, 1, wxEXPAND);
  grid_bar_->MoveBeforeInTabOrder(package_bar_);
  if (grid_fields_) grid_bar_->SetFields(host_.grid_fields());
  return grid_bar_;
}

void MainControlBar::Show(bool show) {
  if (panel_ == nullptr) return;
  host_.bars.Manager().GetPane(panel_).Show(show);
  host_.bars.Update();
}

void MainControlBar::Update(int mode, bool mate_tool) {
  if (mode_label_ == nullptr) return;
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
    panel_->Layout();
  }
  package_bar_->ShowMates(mate_tool);
  for (int id : CGridModeBar::CommandIds()) {
    if (grid_bar_ == nullptr) break;
    const gui::CommandState rule = gui::QueryCommand(host_.frame, host_.registry.ToolkitId(id));
    grid_bar_->CommandButton(id)->Enable(rule.handled && rule.enabled);
  }
}

void MainControlBar::SetGridFields(bool on) {
  grid_fields_ = on;
  if (grid_bar_ != nullptr) grid_bar_->SetFields(on ? host_.grid_fields() : nullptr);
}

}  // namespace modeller::ui
