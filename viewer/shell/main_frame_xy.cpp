// The XY frame of the current plot, its table's edits, and the rows of the plot's dialogs.
#include "shell/main_frame.hpp"

#include "common/ui/clipboard.hpp"
#include "document/xy_plot_nodes.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/xy_plot_frame.hpp"
#include "shell/xy_settings_dialog.hpp"

namespace viewer::shell {

void CMainFrame::AddXyPlotRows(actions::ActionTable& t) {
  using actions::Action;
  // Their settings are a single graph's; several graphs drawn together keep their own.
  const auto has_xy_plot = [this] { return app_.Doc().GetCurrentSingleGraph() != nullptr; };
  const auto tell = [this](const std::string& text) { app_.MessageBox(text, gui::Buttons::ok, gui::Icon::warning); };
  const auto xy_owner = [this]() -> wxWindow* {
    return xy_frame_ != nullptr && xy_frame_->IsShown() ? static_cast<wxWindow*>(xy_frame_) : this;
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

void CMainFrame::OpenXyPlotWindow() {
  if (xy_frame_ == nullptr) {
    xy_frame_ = new CXyPlotFrame(this, app_.Units(), registry_);
    ConnectXyTable(*xy_frame_->Table());
    xy_frame_->Bar()->on_variable_chosen = [this](const CSVarDescriptor* v) {
      app_.Doc().SetXyPlotVariable(app_.Doc().GetCurrentSingleGraph(), v);
    };
    xy_frame_->Bar()->on_plot_chosen = [this](CXyPlotNode* plot) { app_.Doc().SetCurrentXyPlot(plot); };
    // Where the user last left it, else centred.
    const CWndPlacement* stored = app_.FrameLayout().GetXyPlotPlacement();
    if (stored->HasRect())
      xy_frame_->SetSize(stored->normal[0], stored->normal[1], stored->normal[2] - stored->normal[0],
                         stored->normal[3] - stored->normal[1]);
    KeepOnScreen(*xy_frame_, !stored->HasRect());
  }
  xy_frame_->ShowPlot(app_.Doc(), app_.XyPlotViewSettings());
  xy_frame_->Show();
  xy_frame_->Raise();
}

void CMainFrame::ConnectXyTable(CXyPlotViewTable& table) {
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

}  // namespace viewer::shell
