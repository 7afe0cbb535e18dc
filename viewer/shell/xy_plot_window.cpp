// The XY frame of the current plot, its table's edits, and the rows of the plot's dialogs
// (XyPlotWindow).
#include "shell/xy_plot_window.hpp"

#include "common/ui/clipboard.hpp"
#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/xy_plot_frame.hpp"
#include "shell/xy_settings_dialog.hpp"

namespace viewer::shell {

void XyPlotWindow::AddRows(actions::ActionTable& t) {
  using actions::Action;
  // Their settings are a single graph's; several graphs drawn together keep their own.
  const auto has_xy_plot = [this] { return app_.Doc().GetCurrentSingleGraph() != nullptr; };
  const auto tell = [this](const std::string& text) { app_.MessageBox(text, gui::Buttons::ok, gui::Icon::warning); };
  const auto xy_owner = [this]() -> wxWindow* {
    return frame_ != nullptr && frame_->IsShown() ? static_cast<wxWindow*>(frame_) : &owner_;
  };
  t.Add(Action(command::kXyIntermediatePoints, "&Intermediate Points...").EnabledWhen(has_xy_plot).Does([this, tell, xy_owner] {
    RunXyIntermediateDialog(xy_owner(), app_.Doc(), tell);
  }));
  for (const auto& [id, label, tab] : {std::tuple{command::kXyLineStyle, "&Line Style Options...", kXyStyleTab},
                                       std::tuple{command::kXyHorizontalScale, "&Horizontal Scale Options...", kXyXAxisTab},
                                       std::tuple{command::kXyVerticalScale, "&Vertical Scale Options...", kXyYAxisTab}}) {
    const int page = tab;
    t.Add(Action(id, label).EnabledWhen(has_xy_plot).Does([this, tell, xy_owner, page] {
      RunXyOptionsDialog(xy_owner(), app_.Doc(), app_.Units(), tell, page);
    }));
  }
}

void XyPlotWindow::Open() {
  if (frame_ == nullptr) {
    frame_ = new CXyPlotFrame(&owner_, app_.Units(), registry_, app_.ViewportReports());
    ConnectTable(*frame_->Table());
    frame_->Bar()->on_variable_chosen = [this](const CSVarDescriptor* v) {
      app_.Doc().SetXyPlotVariable(app_.Doc().GetCurrentSingleGraph(), v);
    };
    frame_->Bar()->on_plot_chosen = [this](CXyPlotNode* plot) { app_.Doc().SetCurrentXyPlot(plot); };
    // Where the user last left it, else centred.
    const CWndPlacement* stored = app_.FrameLayout().GetXyPlotPlacement();
    if (stored->HasRect())
      frame_->SetSize(stored->normal[0], stored->normal[1], stored->normal[2] - stored->normal[0],
                         stored->normal[3] - stored->normal[1]);
    keep_on_screen_(*frame_, !stored->HasRect());
  }
  frame_->ShowPlot(app_.Doc(), app_.XyPlotViewSettings());
  frame_->Show();
  frame_->Raise();
}

void XyPlotWindow::ConnectTable(CXyPlotViewTable& table) {
  table.AttachPlot(&app_.XyTableLayout().widths);
  table.on_widths_changed = [this, &table] { app_.XyTableLayout().widths = table.ColumnWidthsTwips(); };
  table.on_refused = [this](const std::string& text) { app_.MessageBox(text, gui::Buttons::ok, gui::Icon::warning); };
  table.on_copy = [](const std::string& text) { common::CopyTextToClipboard(text); };
  table.clipboard_text = [] { return common::PasteTextFromClipboard().value_or(std::string()); };
  table.on_point_edited = [this](std::size_t index, const Point3& at) {
    CXyPlotSingleGraph* plot = app_.Doc().GetCurrentSingleGraph();
    if (plot == nullptr || index >= plot->children.size()) return;
    app_.Doc().MoveXyPlotPoint(static_cast<CXyPlotPoint*>(plot->children[index].get()), at);
  };
  table.on_point_dragged = [this](std::size_t from, std::size_t to) {
    app_.Doc().MoveXyPlotPointTo(app_.Doc().GetCurrentSingleGraph(), static_cast<long>(from), static_cast<long>(to));
  };
  table.on_points_pasted = [this](const std::vector<Point3>& points) {
    app_.Doc().SetXyPlotUserPoints(app_.Doc().GetCurrentSingleGraph(), points);
  };
}

void XyPlotWindow::OnHints(std::uint64_t h) {
  if (frame_ != nullptr && XyFrameHint(h)) frame_->ShowPlot(app_.Doc(), app_.XyPlotViewSettings());
}

void XyPlotWindow::KeepPlacement() {
  if (frame_ == nullptr) return;
  CWndPlacement* xy = app_.FrameLayout().GetXyPlotPlacement();
  const wxRect x = frame_->GetRect();
  xy->state = 0;
  xy->normal = {x.GetLeft(), x.GetTop(), x.GetRight() + 1, x.GetBottom() + 1};
}

}  // namespace viewer::shell
