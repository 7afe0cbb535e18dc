// The document's XY-plot operations: each one undo step that tells the views what changed.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"
#include "xyplots/xy_graph_settings.hpp"
#include "xyplots/xy_line_cells.hpp"

namespace viewer {

namespace {
double FrameTime(const CPlot3DDoc& doc) {
  const FrameRecord* frame = doc.current_frame >= 0 ? doc.GetFrame(doc.current_frame) : nullptr;
  return frame ? frame->time : 0.0;
}
}  // namespace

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
  const Point3 from = ClampInsideDomain({extent_min.x, centre.y, centre.z});
  const Point3 to = ClampInsideDomain({extent_max.x, centre.y, centre.z});
  made->InsertPointAt(-1, from);
  made->InsertPointAt(-1, to);
  // A new plot's line has a point in every cell it crosses: a feature one cell wide shows.
  if (source == nullptr && last_single_graph == nullptr && main_grid)
    made->plot->SetIntermediateCount(std::max(made->plot->intermediate_count(), IntermediateCountForCells(*main_grid, from, to)));
  made->Rebuild(fields.get(), FrameTime(*this));
  auto* plot = static_cast<CXyPlotSingleGraph*>(xy_plots->Append(std::move(made)));
  BeginUpdateBatch();
  UpdateViews(hints::kXyPlots);
  if (select) SelectNode(plot);
  EndUpdateBatch(true);
  EndViewChange();
  return plot;
}

namespace {

// The colours a plot's added graphs take in turn (COLORREF), after the first graph's own.
constexpr std::uint32_t kGraphColours[] = {0x000000FFu, 0x00008000u, 0x00FF00FFu, 0x00008080u,
                                           0x00800000u, 0x00FF8000u, 0x00000080u, 0x00808000u};

// The scalar variable after `from` in the document's list (round) that none of `shown` is.
const CSVarDescriptor* NextUnshownVariable(const CPlot3DDoc& doc, const CSVarDescriptor* from,
                                           const std::vector<CXyPlotSingleGraph*>& shown) {
  std::vector<const CSVarDescriptor*> offered;
  for (const auto& v : doc.scalars)
    if (v->kind() != kComponentValues) offered.push_back(v.get());
  if (offered.empty()) return from;
  std::size_t at = 0;
  while (at < offered.size() && offered[at] != from) ++at;
  for (std::size_t step = 1; step <= offered.size(); ++step) {
    const CSVarDescriptor* v = offered[(at + step) % offered.size()];
    bool used = false;
    for (const CXyPlotSingleGraph* g : shown) used = used || g->plot->variable() == v;
    if (!used) return v;
  }
  return from;
}

}  // namespace

CXyPlotMultipleGraphs* CPlot3DDoc::ActiveMultipleGraphs() const {
  if (auto* graphs = dynamic_cast<CXyPlotMultipleGraphs*>(current_xy_plot)) return graphs;
  return current_xy_plot ? dynamic_cast<CXyPlotMultipleGraphs*>(current_xy_plot->parent) : nullptr;
}

CXyPlotSingleGraph* CPlot3DDoc::AddGraphToXyPlot() {
  if (!xy_plots || !current_xy_plot) return nullptr;
  BeginViewChange(kUndoXyPlots);
  BeginUpdateBatch();
  CXyPlotMultipleGraphs* graphs = ActiveMultipleGraphs();
  const CXyPlotSingleGraph* source = current_xy_plot->Single();
  if (graphs == nullptr) {
    // The single graph becomes the first of a plot of several graphs at its place.
    CXyPlotSingleGraph* first = current_xy_plot->Single();
    const long at = xy_plots->IndexOfChild(first);
    auto made = std::make_unique<CXyPlotMultipleGraphs>();
    made->name = xy_plots->MakeUniqueName("Graphs-", false);
    made->SetFlags(0, kNodeCheckBox | (first->flags & kNodeTicked));
    graphs = static_cast<CXyPlotMultipleGraphs*>(xy_plots->InsertChild(std::move(made), at));
    first->SetFlags(kNodeActive, 0);
    graphs->Append(xy_plots->RemoveChild(first));
  }
  const std::vector<CXyPlotSingleGraph*> shown = graphs->Graphs();
  if (source == nullptr || source->parent != graphs) source = shown.back();
  std::unique_ptr<CXyPlotSingleGraph> added(static_cast<CXyPlotSingleGraph*>(source->Clone().release()));
  added->SetFlags(kNodeCurrent | kNodeActive | kNodeInCurrent, 0);
  added->name = graphs->MakeUniqueName(shown.front()->name + "-", false);
  added->plot->SetVariable(NextUnshownVariable(*this, source->plot->variable(), shown));
  XyScaleSettings line = added->plot->line();
  line.colour = kGraphColours[(shown.size() - 1) % std::size(kGraphColours)];
  added->plot->SetGridSettings(line);
  added->Rebuild(fields.get(), FrameTime(*this));
  auto* graph = static_cast<CXyPlotSingleGraph*>(graphs->Append(std::move(added)));
  UpdateViews(hints::kXyPlots);
  SelectNode(graphs);
  EndUpdateBatch(true);
  EndViewChange();
  return graph;
}

bool CPlot3DDoc::SeparateXyGraphs() {
  CXyPlotMultipleGraphs* graphs = ActiveMultipleGraphs();
  if (!xy_plots || graphs == nullptr || graphs->parent != xy_plots.get()) return false;
  BeginViewChange(kUndoXyPlots);
  BeginUpdateBatch();
  // Nothing current may stay inside the plot that goes.
  if (current_node && (current_node == graphs || current_node->IsDescendantOf(graphs))) SelectNode(nullptr);
  if (current_xy_plot) current_xy_plot->SetFlags(kNodeActive, 0);
  current_xy_plot = nullptr;
  long at = xy_plots->IndexOfChild(graphs);
  CXyPlotSingleGraph* first = nullptr;
  for (CXyPlotSingleGraph* g : graphs->Graphs()) {
    auto* moved = static_cast<CXyPlotSingleGraph*>(xy_plots->InsertChild(graphs->RemoveChild(g), ++at));
    if (first == nullptr) first = moved;
  }
  xy_plots->RemoveChild(graphs);
  UpdateViews(hints::kXyPlots | hints::kCurrentXyPlot);
  if (first) SelectNode(first);
  EndUpdateBatch(true);
  EndViewChange();
  return true;
}

CXyPlotSingleGraph* CPlot3DDoc::GetCurrentSingleGraph() const {
  return current_xy_plot ? current_xy_plot->Single() : nullptr;
}

CXyPlotPoint* CPlot3DDoc::InsertXyPlotPoint(CXyPlotSingleGraph* plot, const Point3& at, long index) {
  if (!plot) plot = GetCurrentSingleGraph();
  if (!plot) return nullptr;
  BeginViewChange(kUndoXyPlots);
  BeginUpdateBatch();
  CXyPlotPoint* point = plot->InsertPointAt(index, at);
  plot->SetFlags(kNodeCollapsed, 0);
  plot->Rebuild(fields.get(), FrameTime(*this));
  SelectNode(point);
  UpdateViews(hints::kXyPlot);
  EndUpdateBatch(true);
  EndViewChange();
  return point;
}

bool CPlot3DDoc::DeleteXyPlotPointNode(CXyPlotPoint* point) {
  auto* plot = point ? dynamic_cast<CXyPlotSingleGraph*>(point->parent) : nullptr;
  if (!plot || plot->children.size() <= 2) return false;
  BeginViewChange(kUndoXyPlots);
  BeginUpdateBatch();
  if (point == current_node) {
    // The previous point takes the current role; the second one when the first goes.
    const long at = plot->IndexOfChild(point);
    SelectNode(plot->children[static_cast<std::size_t>(at > 0 ? at - 1 : 1)].get());
  }
  const bool deleted = plot->DeletePoint(point);
  if (deleted) {
    plot->Rebuild(fields.get(), FrameTime(*this));
    UpdateViews(hints::kXyPlot);
  }
  EndUpdateBatch(true);
  deleted ? EndViewChange() : EndViewChangeNoUndo();
  return deleted;
}

bool CPlot3DDoc::ResetXyPlot(CXyPlotSingleGraph* plot) {
  if (!plot) plot = GetCurrentSingleGraph();
  if (!plot || plot->children.size() <= 2) return false;
  BeginViewChange(kUndoXyPlots);
  BeginUpdateBatch();
  while (plot->children.size() > 2) {
    CObjManNode* second = plot->children[1].get();
    if (second == current_node) SelectNode(plot);
    plot->DeletePoint(static_cast<CXyPlotPoint*>(second));
  }
  plot->Rebuild(fields.get(), FrameTime(*this));
  UpdateViews(hints::kXyPlot);
  EndUpdateBatch(true);
  EndViewChange();
  return true;
}

void CPlot3DDoc::DeleteXyPlotNode(CXyPlotNode* plot) {
  if (!plot || !xy_plots || plot->parent != xy_plots.get()) return;
  BeginViewChange(kUndoXyPlots);
  BeginUpdateBatch();
  if (plot == current_node || (current_node && current_node->IsDescendantOf(plot))) SelectNextNode();
  if (plot == current_node || (current_node && current_node->IsDescendantOf(plot))) SelectNode(nullptr);
  if (last_single_graph && (plot == last_single_graph || last_single_graph->IsDescendantOf(plot))) last_single_graph = nullptr;
  if (current_xy_plot && (plot == current_xy_plot || current_xy_plot->IsDescendantOf(plot))) {
    current_xy_plot = nullptr;
    UpdateViews(hints::kCurrentXyPlot);
  }
  xy_plots->RemoveChild(plot);
  UpdateViews(hints::kXyPlots);
  EndUpdateBatch(true);
  EndViewChange();
}

void CPlot3DDoc::SetCurrentXyPlot(CXyPlotNode* plot) {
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
  for (auto& c : xy_plots->children) {
    auto* p = dynamic_cast<CXyPlotNode*>(c.get());
    if (!p) continue;
    if (p->flags & kNodeActive) current_xy_plot = p;
    // A graph of a multiple-graphs plot may have been the active one.
    if (p->Single() == nullptr)
      for (CXyPlotSingleGraph* g : p->Graphs())
        if (g->flags & kNodeActive) current_xy_plot = g;
  }
}

void CPlot3DDoc::RebuildXyPlots() {
  if (!xy_plots) return;
  for (auto& c : xy_plots->children)
    if (auto* p = dynamic_cast<CXyPlotNode*>(c.get()))
      for (CXyPlotSingleGraph* g : p->Graphs()) g->Rebuild(fields.get(), FrameTime(*this));
}

bool CPlot3DDoc::SetXyPlotSettings(CXyPlotSingleGraph* plot, const XyScaleSettings& line, const XyAxisRanges& x,
                                   const XyAxisRanges& y) {
  if (!plot) return false;
  BeginViewChange(kUndoXyPlots);
  if (!ApplyXyGraphSettings(*plot->plot, line, x, y)) {
    EndViewChangeNoUndo();
    return false;
  }
  UpdateViews(hints::kXyPlot);
  EndViewChange();
  return true;
}

bool CPlot3DDoc::ChangeXyPlotSampling(CXyPlotSingleGraph* plot, const std::function<bool(CXyPlot&)>& change) {
  if (!plot) return false;
  BeginViewChange(kUndoXyPlots);
  if (!change(*plot->plot)) {
    EndViewChangeNoUndo();
    return false;
  }
  plot->Rebuild(fields.get(), FrameTime(*this));
  UpdateViews(hints::kXyPlot);
  EndViewChange();
  return true;
}

bool CPlot3DDoc::SetXyPlotIntermediateCount(CXyPlotSingleGraph* plot, int count) {
  return ChangeXyPlotSampling(plot, [count](CXyPlot& p) { return p.SetIntermediateCount(count); });
}

bool CPlot3DDoc::SetXyPlotVariable(CXyPlotSingleGraph* plot, const CSVarDescriptor* variable) {
  return ChangeXyPlotSampling(plot, [variable](CXyPlot& p) { return p.SetVariable(variable); });
}

bool CPlot3DDoc::MoveXyPlotPoint(CXyPlotPoint* point, const Point3& at) {
  auto* plot = point ? dynamic_cast<CXyPlotSingleGraph*>(point->parent) : nullptr;
  if (!plot) return false;
  const Point3 inside = ClampInsideDomain(at);
  if (inside == point->at) return false;
  BeginViewChange(kUndoXyPlots);
  point->at = inside;
  plot->Rebuild(fields.get(), FrameTime(*this));
  UpdateViews(hints::kXyPlot);
  EndViewChange();
  return true;
}

bool CPlot3DDoc::SetXyPlotUserPoints(CXyPlotSingleGraph* plot, const std::vector<Point3>& points) {
  if (!plot || points.size() < 2) return false;
  BeginViewChange(kUndoXyPlots);
  BeginUpdateBatch();
  if (current_node && current_node->IsDescendantOf(plot)) SelectNode(plot);
  plot->DeleteChildren();
  for (const Point3& p : points) plot->InsertPointAt(-1, ClampInsideDomain(p));
  plot->Rebuild(fields.get(), FrameTime(*this));
  UpdateViews(hints::kXyPlot);
  EndUpdateBatch(true);
  EndViewChange();
  return true;
}

bool CPlot3DDoc::MoveXyPlotPointTo(CXyPlotSingleGraph* plot, long from, long to) {
  if (!plot) return false;
  BeginViewChange(kUndoXyPlots);
  if (!plot->MoveChild(from, to)) {
    EndViewChangeNoUndo();
    return false;
  }
  plot->Rebuild(fields.get(), FrameTime(*this));
  UpdateViews(hints::kXyPlot);
  EndViewChange();
  return true;
}

}  // namespace viewer
