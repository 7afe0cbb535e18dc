// The document's XY-plot operations: each one undo step that tells the views what changed.
#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"

namespace viewer {

CXyPlotSingleGraph* CPlot3DDoc::AddXyPlot(const std::string& given, const CXyPlotSingleGraph* source, bool select) {
  if (!xy_plots) return nullptr;
  const std::string name = given.empty() ? xy_plots->MakeUniqueName("Plot-", false) : given;
  BeginViewChange(kUndoXyPlots);
  std::unique_ptr<CXyPlotSingleGraph> made;
  if (const CXyPlotSingleGraph* from = source ? source : last_single_graph) {
    made.reset(static_cast<CXyPlotSingleGraph*>(from->Clone().release()));
    made->DeleteChildren();
  } else {
    made = std::make_unique<CXyPlotSingleGraph>();
    made->plot->SetVariable(default_scalar);
  }
  made->name = name;
  made->SetFlags(kNodeCurrent | kNodeActive | kNodeInCurrent, kNodeCheckBox);
  // Across the domain along x through its centre: a line that meets every block row.
  const Point3 centre{0.5 * (extent_min.x + extent_max.x), 0.5 * (extent_min.y + extent_max.y),
                      0.5 * (extent_min.z + extent_max.z)};
  made->InsertPointAt(-1, ClampInsideDomain({extent_min.x, centre.y, centre.z}));
  made->InsertPointAt(-1, ClampInsideDomain({extent_max.x, centre.y, centre.z}));
  made->Rebuild(fields.get(), current_frame >= 0 && GetFrame(current_frame) ? GetFrame(current_frame)->time : 0.0);
  auto* plot = static_cast<CXyPlotSingleGraph*>(xy_plots->Append(std::move(made)));
  BeginUpdateBatch();
  UpdateViews(hints::kXyPlots);
  if (select) SelectNode(plot);
  EndUpdateBatch(true);
  EndViewChange();
  return plot;
}

CXyPlotPoint* CPlot3DDoc::InsertXyPlotPoint(CXyPlotSingleGraph* plot, const Point3& at, long index) {
  if (!plot) plot = current_xy_plot;
  if (!plot) return nullptr;
  BeginViewChange(kUndoXyPlots);
  BeginUpdateBatch();
  CXyPlotPoint* point = plot->InsertPointAt(index, at);
  plot->SetFlags(kNodeCollapsed, 0);
  plot->Rebuild(fields.get(), current_frame >= 0 && GetFrame(current_frame) ? GetFrame(current_frame)->time : 0.0);
  SelectNode(point);
  UpdateViews(hints::kXyPlot);
  EndUpdateBatch(true);
  EndViewChange();
  return point;
}

void CPlot3DDoc::SetCurrentXyPlot(CXyPlotSingleGraph* plot) {
  if (plot == current_xy_plot) return;
  BeginViewChange(kUndoXyPlots);
  if (current_xy_plot) current_xy_plot->SetFlags(kNodeActive, 0);
  current_xy_plot = plot;
  if (plot) plot->SetFlags(0, kNodeActive);
  UpdateViews(hints::kCurrentXyPlot);
  EndViewChange();
}

void CPlot3DDoc::FindActiveXyPlot() {
  current_xy_plot = nullptr;
  for (auto& c : xy_plots->children)
    if (auto* p = dynamic_cast<CXyPlotSingleGraph*>(c.get()); p && (p->flags & kNodeActive)) current_xy_plot = p;
}

void CPlot3DDoc::RebuildXyPlots() {
  if (!xy_plots) return;
  const FrameRecord* frame = current_frame >= 0 ? GetFrame(current_frame) : nullptr;
  for (auto& c : xy_plots->children)
    if (auto* p = dynamic_cast<CXyPlotSingleGraph*>(c.get())) p->Rebuild(fields.get(), frame ? frame->time : 0.0);
}

}  // namespace viewer
